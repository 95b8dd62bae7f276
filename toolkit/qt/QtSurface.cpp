/*
 * Wraps a QImage's pixel buffer as a toolkit surface, and a surface's buffer as a QImage, mapping
 * the pixel formats each way.
 */
#include "toolkit/qt/QtSurface.h"

TSurface SurfaceOf(QImage& Image) {
  if (Image.isNull()) return TSurface{};
  TSurfaceFormat format;
  switch (Image.format()) {
    case QImage::Format_RGB32: format = TSurfaceFormat::Rgb32; break;
    case QImage::Format_ARGB32:
    // Both 32-bit alpha formats become OpaqueRgb32, which ImageOf turns back into premultiplied
    // ARGB32, so an ARGB32 image does not return in its own format.
    case QImage::Format_ARGB32_Premultiplied: format = TSurfaceFormat::OpaqueRgb32; break;
    case QImage::Format_BGR888: format = TSurfaceFormat::Bgr24; break;
    default: return TSurface{};
  }
  return TSurface{Image.bits(), Image.width(), Image.height(), static_cast<int>(Image.bytesPerLine()), format};
}

QImage ImageOf(const TSurface& Surface) {
  QImage::Format format = QImage::Format_RGB32;
  if (Surface.Format == TSurfaceFormat::OpaqueRgb32) format = QImage::Format_ARGB32_Premultiplied;
  if (Surface.Format == TSurfaceFormat::Bgr24) format = QImage::Format_BGR888;
  return QImage(Surface.Bits, Surface.Width, Surface.Height, Surface.Stride, format);
}
