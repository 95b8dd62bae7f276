#include "setupctrls/TwoJumper.h"

#include <algorithm>

#include "setupctrls/RadioPanel.h"
#include "toolkit/ControlAccessible.h"
#include "toolkit/Rounding.h"

namespace {

// The settings panel that parents the jumper, when the parent is exactly one.
TRadioPanel* RadioParent(const TControl& Jumper) {
  TWinControl* parent = Jumper.Parent();
  return IsExactly<TRadioPanel>(parent) ? static_cast<TRadioPanel*>(parent) : nullptr;
}

class TJumperAccessible : public TControlAccessible {
 public:
  explicit TJumperAccessible(TTwoJumper& Jumper) : TControlAccessible(Jumper) {}
  TAccessibleRole Role() const override { return TAccessibleRole::CheckBox; }
  TAccessibleStates States() const override {
    return TControlAccessible::States() | asCheckable | (ControlAs<TTwoJumper>().Closed() ? asChecked : 0u);
  }
  bool Pressable() const override { return true; }
};

}  // namespace

TTwoJumper::TTwoJumper(TComponent* AOwner) : TOrientedGraphic(AOwner) { SetBounds(Left(), Top(), 34, 18); }

void TTwoJumper::SetClosed(bool Value) {
  if (Value == FClosed) return;
  FClosed = Value;
  Invalidate();
}

void TTwoJumper::SetColorField(TColor& Field, TColor Value) {
  if (Value == Field) return;
  Field = Value;
  Invalidate();
}

void TTwoJumper::SetBaseColor(TColor Value) { SetColorField(FBaseColor, Value); }

void TTwoJumper::SetJumperColor(TColor Value) { SetColorField(FJumperColor, Value); }

void TTwoJumper::SetPinColor(TColor Value) { SetColorField(FPinColor, Value); }

void TTwoJumper::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Invalidate();
}

void TTwoJumper::Click() {
  TRadioPanel* panel = RadioParent(*this);
  if (panel != nullptr && panel->RadioEnabled) {
    // In a radio group a click always leaves this jumper closed. The panel closes
    // it, so that its change report compares with the state the user clicked on.
    panel->RadioClick(this);
  } else {
    SetClosed(!FClosed);
  }
  TOrientedGraphic::Click();
}

void TTwoJumper::ComposeUpright(TBitmap& Work, int W, int H, double Scale) {
  TCanvas& canvas = Work.Canvas();
  const TPen savedPen = canvas.Pen;
  const TBrush savedBrush = canvas.Brush;
  // Laid out in logical pixels, drawn in device pixels: each figure rounded once, the
  // second pin placed as the mirror image of the first.
  auto scaled = [Scale](int V) { return ScaleEdge(V, Scale); };
  const int right = Work.Width();
  const int bottom = Work.Height();

  const TRadioPanel* panel = RadioParent(*this);
  const TColor background = panel != nullptr ? panel->Color() : clBtnFace;
  canvas.Pen = TPen{background, psSolid, LineWidth(Scale)};
  canvas.Brush = TBrush{background, bsSolid};
  canvas.Rectangle(0, 0, right, bottom);

  const TColor fill = FClosed ? FJumperColor : FBaseColor;
  canvas.Pen.Color = FBorderStyle == bsSingle ? clBlack : fill;
  canvas.Brush.Color = fill;
  const int margin = scaled(1);
  const int corner = scaled(H / 2);
  if (FClosed)
    canvas.Rectangle(0, 0, right, bottom);  // the cap covers the whole header
  else
    canvas.RoundRect(margin, margin, right - margin, bottom - margin, corner, corner);  // the header's base

  // The pins lie mirror-symmetric about the middle and show through the cap.
  canvas.Pen.Style = psClear;
  canvas.Brush.Color = FPinColor;
  const int a = RoundHalfEven(W / 3.5);
  const int cx = scaled(a + 1);
  const int r = scaled(std::min(a / 3, RoundHalfEven(H / 4.0)));
  const int cy = scaled(H / 2);
  canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
  canvas.Ellipse(right - cx - r, cy - r, right - cx + r, cy + r);

  canvas.Pen = savedPen;
  canvas.Brush = savedBrush;
}

std::unique_ptr<TControlAccessible> TTwoJumper::CreateAccessible() { return std::make_unique<TJumperAccessible>(*this); }
