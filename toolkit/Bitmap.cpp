#include "toolkit/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "toolkit/Platform.h"
#include "toolkit/SurfacePixels.h"

namespace {

TSurfaceFormat SurfaceFormat(TPixelFormat Format) {
  return Format == pf24bit ? TSurfaceFormat::Bgr24 : TSurfaceFormat::Rgb32;
}

// Zero-filled rows, each padded to a multiple of four bytes; no memory when either side is zero.
TPixelBuffer BlankPixels(int Width, int Height, TSurfaceFormat Format) {
  if (Width <= 0 || Height <= 0) return TPixelBuffer{};
  const int stride = (Width * BytesPerPixel(Format) + 3) / 4 * 4;
  std::shared_ptr<std::uint8_t> memory(new std::uint8_t[static_cast<size_t>(stride) * Height](),
                                       std::default_delete<std::uint8_t[]>());
  return TPixelBuffer{memory, TSurface{memory.get(), Width, Height, stride, Format}};
}

// Source's pixels in Format, in memory of their own.
TPixelBuffer Converted(const TSurface& Source, TSurfaceFormat Format) {
  TPixelBuffer result = BlankPixels(Source.Width, Source.Height, Format);
  if (result.Memory) surface::Copy(result.Surface, Source.BoundsRect(), Source, Source.BoundsRect(), Source.BoundsRect());
  return result;
}

// The path of a picture's version at a whole Scale: "@2x" before the file's extension.
std::string VersionPath(const std::string& Path, int Scale) {
  const std::string mark = "@" + std::to_string(Scale) + "x";
  const size_t slash = Path.find_last_of('/');
  const size_t dot = Path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return Path + mark;
  return Path.substr(0, dot) + mark + Path.substr(dot);
}

// The pixels of the BMP file at Path, when it can be read and is Width x Height.
bool ReadPixelsOfSize(const std::string& Path, int Width, int Height, TPixelBuffer& Pixels) {
  std::vector<std::uint8_t> data;
  TPixelBuffer decoded;
  if (!Platform().ReadFile(Path, data) || !Platform().DecodeBmp(data, decoded) || !decoded.Memory ||
      decoded.Surface.Width != Width || decoded.Surface.Height != Height)
    return false;
  Pixels = std::move(decoded);
  return true;
}

// The largest scale of a picture's versions that the program looks for.
constexpr int kMaxVersionScale = 4;

// The bits per pixel that a BMP file's header declares, or 0 when Data is no BMP.
int BmpBitCount(const std::vector<std::uint8_t>& Data) {
  if (Data.size() < 30 || Data[0] != 'B' || Data[1] != 'M') return 0;
  auto u16 = [&](size_t at) { return Data[at] | (Data[at + 1] << 8); };
  // The old 12-byte core header keeps the bit count at another place than the later ones.
  return u16(14) == 12 ? u16(24) : u16(28);
}

}  // namespace

TBitmap::TBitmap() {
  FCanvas.OnChanging = [this](TObject*) { Changing(); };
  Reattach();
}

TBitmap::~TBitmap() = default;

void TBitmap::Reattach() const { FCanvas.Attach(&FPixels.Surface, TPoint{0, 0}, TRect{0, 0, FWidth, FHeight}); }

void TBitmap::HoldPixels() const {
  if (FPixels.Memory || FDrawingCopyVersion != FVersion) return;
  if (!FDrawingCopy.Memory && !ReadSourceAgain()) return;
  FPixels = Converted(FDrawingCopy.Surface, SurfaceFormat(FFormat));
  Reattach();
}

bool TBitmap::SourceCanBeReadAgain() const { return FSourcePath.rfind(":/", 0) == 0; }

bool TBitmap::ReadSourceAgain() const {
  if (FFormat != pf24bit || FPixels.Memory || !SourceCanBeReadAgain() ||
      !ReadPixelsOfSize(FSourcePath, FWidth, FHeight, FDrawingCopy))
    return false;
  FDrawingCopyVersion = FVersion;
  return true;
}

void TBitmap::Changing() {
  // Pixels shared with an assigned bitmap are copied before either changes them.
  if (FPixels.Memory && FPixels.Memory.use_count() > 1) {
    const TSurface shared = FPixels.Surface;
    FPixels = Converted(shared, shared.Format);
  }
  ++FVersion;
  FSourcePath.clear();
}

void TBitmap::SetSize(int Width, int Height) {
  Width = std::max(0, Width);
  Height = std::max(0, Height);
  if (Width == FWidth && Height == FHeight) return;
  HoldPixels();
  TPixelBuffer pixels = BlankPixels(Width, Height, SurfaceFormat(FFormat));
  if (pixels.Memory && FPixels.Memory) {
    const size_t rowBytes = static_cast<size_t>(std::min(Width, FPixels.Surface.Width)) * BytesPerPixel(pixels.Surface.Format);
    for (int y = 0; y < std::min(Height, FPixels.Surface.Height); ++y)
      std::memcpy(pixels.Surface.Row(y), FPixels.Surface.Row(y), rowBytes);
  }
  FPixels = std::move(pixels);
  FWidth = Width;
  FHeight = Height;
  ++FVersion;
  Reattach();
}

void TBitmap::SetPixelFormat(TPixelFormat Format) {
  if (Format == FFormat) return;
  HoldPixels();
  FFormat = Format;
  if (FPixels.Memory) FPixels = Converted(FPixels.Surface, SurfaceFormat(Format));
  ++FVersion;
  Reattach();
}

std::uint8_t* TBitmap::ScanLine(int Row) {
  HoldPixels();
  if (Row < 0 || Row >= FPixels.Surface.Height) throw std::out_of_range("TBitmap::ScanLine: row " + std::to_string(Row));
  Changing();
  return FPixels.Surface.Row(Row);
}

const std::uint8_t* TBitmap::ScanLine(int Row) const {
  HoldPixels();
  if (Row < 0 || Row >= FPixels.Surface.Height) throw std::out_of_range("TBitmap::ScanLine: row " + std::to_string(Row));
  return FPixels.Surface.Row(Row);
}

void TBitmap::Assign(const TBitmap& Source) {
  if (&Source == this) return;
  // The pixels are shared until either bitmap writes to them.
  FPixels = Source.FPixels;
  FFormat = Source.FFormat;
  FSourcePath = Source.FSourcePath;
  FScaledCopy = TPixelBuffer{};
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
  Transparent = Source.Transparent;
  ++FVersion;
  // The source's drawing copy serves while the pixels are shared.
  const bool copyCurrent = Source.FDrawingCopy.Memory && Source.FDrawingCopyVersion == Source.FVersion;
  FDrawingCopy = copyCurrent ? Source.FDrawingCopy : TPixelBuffer{};
  FDrawingCopyVersion = FVersion;
  Reattach();
}

bool TBitmap::LoadFromFile(const std::string& Path) {
  std::vector<std::uint8_t> data;
  if (!Platform().ReadFile(Path, data)) return false;
  const int bitCount = BmpBitCount(data);
  if (bitCount == 0) return false;
  TPixelBuffer decoded;
  if (!Platform().DecodeBmp(data, decoded) || !decoded.Memory) return false;
  // Files of 24 bits or fewer hold no fourth byte, so they load as 24-bit bitmaps,
  // drawn from the 32-bit pixels the file was read as; their 24-bit rows wait until
  // they are asked for (see HoldPixels).
  FFormat = bitCount == 32 ? pf32bit : pf24bit;
  FPixels = FFormat == pf32bit ? decoded : TPixelBuffer{};
  FWidth = decoded.Surface.Width;
  FHeight = decoded.Surface.Height;
  ++FVersion;
  FDrawingCopy = FFormat == pf24bit ? decoded : TPixelBuffer{};
  FDrawingCopyVersion = FVersion;
  FSourcePath = Path;
  Reattach();
  return true;
}

const TSurface* TBitmap::DrawingSurface() const {
  if (FFormat != pf24bit) return FPixels.Memory ? &FPixels.Surface : nullptr;
  if (FDrawingCopy.Memory && FDrawingCopyVersion == FVersion) return &FDrawingCopy.Surface;
  if (!FPixels.Memory) return ReadSourceAgain() ? &FDrawingCopy.Surface : nullptr;
  FDrawingCopy = Converted(FPixels.Surface, TSurfaceFormat::Rgb32);
  FDrawingCopyVersion = FVersion;
  return &FDrawingCopy.Surface;
}

const TSurface* TBitmap::DrawingSurfaceFor(int Width, int Height) const {
  if (FSourcePath.empty() || (Width == FWidth && Height == FHeight) || Width <= 0 || Height <= 0)
    return DrawingSurface();
  if (FScaledCopy.Memory && FScaledCopyVersion == FVersion && FScaledCopy.Surface.Width == Width &&
      FScaledCopy.Surface.Height == Height)
    return &FScaledCopy.Surface;
  // The smallest version that covers the area, else the largest there is.
  TPixelBuffer best;
  if (Width > FWidth || Height > FHeight) {
    for (int scale = 2; scale <= kMaxVersionScale; ++scale) {
      TPixelBuffer version;
      if (!ReadPixelsOfSize(VersionPath(FSourcePath, scale), FWidth * scale, FHeight * scale, version)) continue;
      best = std::move(version);
      if (best.Surface.Width >= Width && best.Surface.Height >= Height) break;
    }
  }
  if (best.Memory && best.Surface.Width == Width && best.Surface.Height == Height) {
    FScaledCopy = std::move(best);  // the version itself serves, pixel for pixel
    // On a scaled display the picture's own pixels may never be drawn: one from the
    // program's resources lets go of them until they are asked for again.
    if (!FPixels.Memory && SourceCanBeReadAgain()) FDrawingCopy = TPixelBuffer{};
  } else {
    const TSurface* own = DrawingSurface();
    if (own == nullptr) return nullptr;
    const TSurface& source = best.Memory ? best.Surface : *own;
    FScaledCopy = BlankPixels(Width, Height, TSurfaceFormat::Rgb32);
    surface::ScaleSmoothly(FScaledCopy.Surface, source);
  }
  FScaledCopyVersion = FVersion;
  return &FScaledCopy.Surface;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(nullptr);
}

TBitmap* TPicture::Bitmap() {
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    Changed();
  }
  return FBitmap.get();
}

void TPicture::Assign(const TPicture& Source) {
  if (&Source == this) return;
  if (!Source.FBitmap || Source.FBitmap->Empty()) {
    Clear();
    return;
  }
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  FBitmap->Assign(*Source.FBitmap);
  Changed();
}

bool TPicture::LoadFromFile(const std::string& Path) {
  auto loaded = std::make_unique<TBitmap>();
  if (!loaded->LoadFromFile(Path)) return false;
  FBitmap = std::move(loaded);
  Changed();
  return true;
}

void TPicture::Clear() {
  FBitmap.reset();
  Changed();
}
