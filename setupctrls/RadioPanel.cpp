/*
 * Behaviour of the settings panel: it waits hidden until a popup takes it, keeps its final anchors
 * until then, turns a jumper click into a radio choice among its jumper children, and joins its
 * explanation lines into one string that also serves as its accessible description.
 */
#include "setupctrls/RadioPanel.h"

#include "setupctrls/TwoJumper.h"
#include "toolkit/ControlAccessible.h"

namespace {
class TRadioPanelAccessible : public TControlAccessible {
 public:
  explicit TRadioPanelAccessible(TRadioPanel& Panel) : TControlAccessible(Panel) {}
  std::string Description() const override {
    return DescriptionOr(ControlAs<TRadioPanel>().Explanation());
  }
};
}  // namespace

TRadioPanel::TRadioPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetAnchors(TAnchors{akLeft, akTop});
  SetBevelOuter(bvNone);
  SetBounds(Left(), Top(), 194, 100);
  // The panel waits hidden on the main window until a popup takes it.
  SetVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::SetFinalAnchors(const TAnchors& Value) {
  // Before the popup builder sets the flag, the anchors are only stored for TakePanel to apply.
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
    // Compared before SetClosed, so a click on the already closed jumper raises no event.
    if (other->Closed() != shouldClose) changed = true;
    other->SetClosed(shouldClose);
  }
  if (changed && OnRadioChange) OnRadioChange(Jumper);
}

std::string TRadioPanel::Explanation() const {
  std::string text;
  // Lines "A" and "B" give "A B"; an empty list gives an empty string.
  for (const std::string& line : FLines.Items()) text += (text.empty() ? "" : " ") + line;
  return text;
}

std::unique_ptr<TControlAccessible> TRadioPanel::CreateAccessible() {
  return std::make_unique<TRadioPanelAccessible>(*this);
}
