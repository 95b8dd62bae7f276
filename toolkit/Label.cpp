#include "toolkit/Label.h"

#include "toolkit/ControlAccessible.h"
#include "toolkit/WinControl.h"

namespace {
class TLabelAccessible : public TControlAccessible {
 public:
  explicit TLabelAccessible(TLabel& Label) : TControlAccessible(Label) {}
  TAccessibleRole Role() const override { return TAccessibleRole::StaticText; }
  std::string Name() const override {
    return NameOr(ControlAs<TLabel>().Caption());
  }
};
}  // namespace

// A new label keeps its default size until it has a caption or a font to measure: the
// one it is made with would often be replaced at once, and measuring makes a face of it.
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 65;
  FHeight = 13;
}

void TLabel::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::SetParent(TWinControl* AParent) {
  TGraphicControl::SetParent(AParent);
  if (FSizePending && !SizeWaits()) AdjustBounds();
}

void TLabel::ParentWidgetMade() {
  if (FSizePending) AdjustBounds();
}

bool TLabel::SizeWaits() const {
  const TComponent* owner = Owner();
  return owner != nullptr && owner->IsLoading() && (FParent == nullptr || !FParent->HandleAllocated());
}

void TLabel::AdjustBounds() {
  if (!FAutoSize) return;
  FSizePending = SizeWaits();
  if (FSizePending) return;
  if (FAlign == alClient) return;
  // The parent lays out aligned labels across its width (or height); only the other
  // dimension follows the text. The height is the font's line height whatever the text,
  // so a label laid out across the width does not measure its text at all.
  const bool acrossWidth = FAlign == alTop || FAlign == alBottom;
  TCanvas measure;
  measure.Font = FFont;
  const TSize extent = measure.TextExtent(acrossWidth ? std::string() : FCaption);
  int width = acrossWidth ? FWidth : extent.cx;
  const int height = extent.cy;
  int left = FLeft;
  if (!acrossWidth && FAlignment == taRightJustify)
    left = FLeft + FWidth - width;
  else if (!acrossWidth && FAlignment == taCenter)
    left = FLeft + (FWidth - width) / 2;
  const int oldHeight = FHeight;
  SetBounds(left, FTop, width, (FAlign == alLeft || FAlign == alRight) ? FHeight : height);
  if (FAlign != alNone && FHeight != oldHeight && FParent != nullptr) FParent->AlignControls();
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  const TRect area = ClientRect();
  if (!FTransparent) {
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = ParentColor && FParent != nullptr ? FParent->Color() : FColor;
    canvas.FillRect(area);
  }
  if (FCaption.empty()) return;
  canvas.Font = FFont;
  canvas.Brush.Style = bsClear;
  int x = 0;
  if (FAlignment == taRightJustify)
    x = area.Width() - canvas.TextWidth(FCaption);
  else if (FAlignment == taCenter)
    x = (area.Width() - canvas.TextWidth(FCaption)) / 2;
  canvas.TextOut(x, 0, FCaption);
}

std::unique_ptr<TControlAccessible> TLabel::CreateAccessible() { return std::make_unique<TLabelAccessible>(*this); }
