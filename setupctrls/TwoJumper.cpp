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

void TTwoJumper::ComposeUpright(TBitmap& Work, int W, int H) {
  TCanvas& canvas = Work.Canvas();
  const TPen savedPen = canvas.Pen;
  const TBrush savedBrush = canvas.Brush;

  const TRadioPanel* panel = RadioParent(*this);
  const TColor background = panel != nullptr ? panel->Color() : clBtnFace;
  canvas.Pen = TPen{background, psSolid, 1};
  canvas.Brush = TBrush{background, bsSolid};
  canvas.Rectangle(0, 0, W, H);

  const TColor fill = FClosed ? FJumperColor : FBaseColor;
  canvas.Pen.Color = FBorderStyle == bsSingle ? clBlack : fill;
  canvas.Brush.Color = fill;
  if (FClosed)
    canvas.Rectangle(0, 0, W, H);  // the cap covers the whole header
  else
    canvas.RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);  // the header's base

  // The pins lie mirror-symmetric about the middle and show through the cap.
  canvas.Pen.Style = psClear;
  canvas.Brush.Color = FPinColor;
  const int a = RoundHalfEven(W / 3.5);
  const int cx = a + 1;
  const int r = std::min(a / 3, RoundHalfEven(H / 4.0));
  const int cy = H / 2;
  canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
  canvas.Ellipse(W - cx - r, cy - r, W - cx + r, cy + r);

  canvas.Pen = savedPen;
  canvas.Brush = savedBrush;
}

std::unique_ptr<TControlAccessible> TTwoJumper::CreateAccessible() { return std::make_unique<TJumperAccessible>(*this); }
