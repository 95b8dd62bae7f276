// Off-screen pictures with direct row access, and the picture container.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/Graphic.h"
#include "toolkit/Object.h"
#include "toolkit/Surface.h"

enum TPixelFormat : std::uint8_t { pf24bit, pf32bit };

// 32-bit rows hold four bytes a pixel: blue, green, red, fourth byte.
// 24-bit rows hold three: blue, green, red. Rows are top row first.
class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetSize(int Width, int Height);
  void SetWidth(int W) { SetSize(W, FHeight); }
  void SetHeight(int H) { SetSize(FWidth, H); }
  TPixelFormat PixelFormat() const { return FFormat; }
  void SetPixelFormat(TPixelFormat Format);
  std::uint8_t* ScanLine(int Row);
  const std::uint8_t* ScanLine(int Row) const;
  // The canvas drawing on this bitmap; it follows size changes.
  TCanvas& Canvas() {
    HoldPixels();
    return FCanvas;
  }
  const TCanvas& Canvas() const {
    HoldPixels();
    return FCanvas;
  }
  void Assign(const TBitmap& Source);
  // Loads an uncompressed BMP from a resource path (":/name") or a file; false when it cannot.
  // Larger versions of the same picture, drawn for displays at other scales, may lie
  // beside it: "card@2x.bmp" twice as wide and high as "card.bmp", "card@3x.bmp" three times.
  bool LoadFromFile(const std::string& Path);
  // A 24-bit bitmap keeps a 32-bit copy for drawing, made again only after its pixels change
  // (or, for a picture from the program's resources drawn from a larger version only,
  // read again when it is asked for).
  const TSurface* DrawingSurface() const override;
  // A loaded picture drawn into a larger area takes the smallest of its larger versions
  // that covers the area, or its largest, scaled smoothly to the area; a smaller area
  // gets the picture itself scaled down smoothly. The result is kept for the next paint.
  // Pixels changed after loading leave the versions aside.
  const TSurface* DrawingSurfaceFor(int Width, int Height) const override;

 private:
  // Makes the pixels this bitmap's own before they are written, and marks them changed.
  void Changing();
  void Reattach() const;
  // A loaded 24-bit picture is first held only as its 32-bit drawing copy, which is all
  // that drawing it needs; its 24-bit rows are made from that copy when they are first
  // asked for, through ScanLine, the canvas, or a change of size or format.
  void HoldPixels() const;
  // A picture loaded from the program's resources, which cannot change, may let go of
  // its drawing copy and read it again when it is next asked for.
  bool SourceCanBeReadAgain() const;
  bool ReadSourceAgain() const;
  TPixelFormat FFormat = pf32bit;
  // The size is kept apart from the pixels: a bitmap may be 0 x H or W x 0, which holds
  // no pixels, and a width set before the height must survive.
  int FWidth = 0;
  int FHeight = 0;
  mutable TPixelBuffer FPixels;
  // Counts the changes of the pixels; the drawing copy belongs to one count.
  std::uint64_t FVersion = 0;
  mutable TPixelBuffer FDrawingCopy;
  mutable std::uint64_t FDrawingCopyVersion = 0;
  // The file the pixels came from, beside which lie its larger versions; empty once the
  // pixels have changed.
  std::string FSourcePath;
  // The picture last made for an area of another size, for one count of the changes.
  mutable TPixelBuffer FScaledCopy;
  mutable std::uint64_t FScaledCopyVersion = 0;
  mutable TCanvas FCanvas;
};

// Holds one graphic and reports every change.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return FBitmap.get(); }
  TBitmap* Bitmap();  // creates an empty bitmap when there is none
  int Width() const { return FBitmap ? FBitmap->Width() : 0; }
  int Height() const { return FBitmap ? FBitmap->Height() : 0; }
  void Assign(const TPicture& Source);
  bool LoadFromFile(const std::string& Path);
  void Clear();

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::unique_ptr<TBitmap> FBitmap;
};
