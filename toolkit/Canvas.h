// A canvas draws onto a surface with exact pixels: right and bottom edges exclusive,
// one-pixel outlines inside the edge, no antialiasing.
#pragma once

#include <algorithm>
#include <string>

#include "toolkit/DeviceMap.h"
#include "toolkit/Font.h"
#include "toolkit/Object.h"
#include "toolkit/Surface.h"
#include "toolkit/Types.h"

class TGraphic;

class TCanvas : public TObject {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Attaches the canvas to a surface, which must outlive the attachment. Canvas
  // coordinates are offset by Origin; drawing is clipped to Clip, in surface coordinates.
  void Attach(const TSurface* Surface, TPoint Origin, TRect Clip);
  // The same on a surface of device pixels, where Map tells where the canvas's logical
  // pixels land: the canvas draws in logical coordinates, each edge rounded once.
  void Attach(const TSurface* Surface, const TDeviceMap& Map, TRect Clip);
  void Detach() { FSurface = nullptr; }
  const TSurface* Surface() const { return FSurface; }
  const TDeviceMap& Map() const { return FMap; }
  // Device pixels a logical pixel: 1 on bitmaps, the display's scale on windows.
  double Scale() const { return FMap.Scale; }
  // The clipping rectangle in canvas coordinates (the logical pixels it touches).
  TRect ClipRect() const;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Raised before anything is drawn onto the surface; the surface may move then.
  TNotifyEvent OnChanging;
  // Raises OnChanging for drawing done on the surface other than through this canvas.
  void Changing() {
    if (OnChanging) OnChanging(this);
  }

  // Outline in the pen colour along the inside of the edge, inside filled with the brush.
  // The outline is the pen's width in lines of LineWidth() device pixels. A dashed pen
  // (three pixels on, three off) is drawn by Rectangle only; the other shapes draw it solid.
  void Rectangle(int Left, int Top, int Right, int Bottom);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // Fills with the brush, no outline.
  void FillRect(const TRect& R);
  // A rectangle whose corners are quarter ellipses CornerWidth wide and CornerHeight high.
  void RoundRect(int Left, int Top, int Right, int Bottom, int CornerWidth, int CornerHeight);
  // The ellipse inscribed in the rectangle: a pixel belongs to it when its centre lies inside;
  // the outline is its pixels that have a 4-neighbour outside it.
  void Ellipse(int Left, int Top, int Right, int Bottom);

  // Text with its top-left corner at (X, Y); the background is filled with the brush
  // unless the brush is clear. The glyphs are drawn at the canvas's scale: the font's
  // size in device pixels, or up to an eighth smaller where that keeps the text within
  // the device pixels of its width at the font's own size.
  void TextOut(int X, int Y, const std::string& Text);
  // The size of text in the font as it is, at the font's own scale: both sides in one
  // measure, or either.
  TSize TextExtent(const std::string& Text) const;
  int TextWidth(const std::string& Text) const;
  int TextHeight(const std::string& Text) const;

  // The device pixel where the logical pixel begins; clNone outside the surface.
  TColor Pixel(int X, int Y) const;
  // Sets every device pixel of the logical pixel.
  void SetPixel(int X, int Y, TColor Color);

  // Copies Source's SourceRect into Dest, scaling (nearest pixel) when the sizes differ.
  // Destination pixels whose source lies off Source's surface keep their colour.
  // Draw and StretchDraw copy the graphic's pixels opaquely; Transparent is not honoured.
  // On a scaled canvas StretchDraw takes the graphic's pixels made for the device size.
  void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
  void Draw(int X, int Y, const TGraphic* Graphic);
  void StretchDraw(const TRect& Dest, const TGraphic* Graphic);

  // Drawing in device pixels, for pictures composed at the display's resolution.
  // The device pixels of a logical rectangle, counted from where the canvas's (0, 0) lands.
  TRect DeviceRect(const TRect& R) const;
  // The width of a line one logical pixel wide, in whole device pixels.
  int LineWidth() const { return ::LineWidth(FMap.Scale); }
  // The pen's outline in device pixels.
  int OutlineWidth() const { return std::max(1, Pen.Width) * LineWidth(); }
  // Fills R, in device pixels counted from where the canvas's (0, 0) lands, with the brush.
  void FillDeviceRect(const TRect& R);
  // Copies Graphic one pixel to one device pixel, its top-left corner where (X, Y) lands.
  void DrawUnscaled(int X, int Y, const TGraphic* Graphic);

 private:
  // Tells the owner of the surface that it is about to be drawn on; false without a surface.
  bool BeginDrawing();
  // A shape given in surface pixels, its corners quarter ellipses CW x CH.
  void PaintShape(const TRect& Device, int CW, int CH);
  void PaintDashedFrame(const TRect& Device);
  // The font that text starting at X is drawn in on the device.
  TFont DeviceFont(int X, const std::string& Text) const;
  void FillSurfaceRect(const TRect& Device, TColor Color);
  const TSurface* FSurface = nullptr;
  TDeviceMap FMap;
  TRect FClip;
};

// Keeps a canvas attached to a surface for one paint, and detaches it however the
// paint ends.
class TCanvasAttachment {
 public:
  TCanvasAttachment(TCanvas& Canvas, const TSurface* Surface, const TDeviceMap& Map, const TRect& Clip)
      : FCanvas(Canvas) {
    Canvas.Attach(Surface, Map, Clip);
  }
  ~TCanvasAttachment() { FCanvas.Detach(); }
  TCanvasAttachment(const TCanvasAttachment&) = delete;
  TCanvasAttachment& operator=(const TCanvasAttachment&) = delete;

 private:
  TCanvas& FCanvas;
};

// Copies a Width x Height block from Source at (SX, SY) to Dest at (X, Y), replacing the pixels.
void BitBlt(TCanvas& Dest, int X, int Y, int Width, int Height, const TCanvas& Source, int SX, int SY);
