#include "setupctrls/RadioPanel.h"

#include "setupctrls/TwoJumper.h"

TRadioPanel::TRadioPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetAnchors(TAnchors{akLeft, akTop});
  SetBevelOuter(bvNone);
  SetBounds(Left(), Top(), 194, 100);
  // The panel waits hidden on the main window until a popup takes it.
  SetVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::SetFinalAnchors(const TAnchors& Value) {
  if (FFinalAnchorsApplied) SetAnchors(Value);
  FFinalAnchors = Value;
}

void TRadioPanel::RadioClick(TTwoJumper* Jumper) {
  bool changed = false;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!IsExactly<TTwoJumper>(child)) continue;
    auto* other = static_cast<TTwoJumper*>(child);
    const bool shouldClose = other == Jumper;
    if (other->Closed() != shouldClose) changed = true;
    other->SetClosed(shouldClose);
  }
  if (changed && OnRadioChange) OnRadioChange(Jumper);
}
