/*
 * Builds a control's accessible picture afresh each time a screen reader asks, and tells the
 * platform what changed. TControlAccessible reads role, name, description, states and bounds from
 * its TControl. Its children are the windowed control's children that a reader can meet, then an
 * optional notice. Refresh compares a new TAccessibleReading with the one kept in FLast and
 * reports only the differences; Remember sets that baseline. Announce makes the notice on first
 * use, reports the new child, then shows the text.
 */
#include "toolkit/ControlAccessible.h"

#include "toolkit/Application.h"
#include "toolkit/Platform.h"
#include "toolkit/WinControl.h"

TAccessibleReading TAccessibleReading::Of(const TAccessible& Object) {
  return TAccessibleReading{Object.Name(), Object.Description(), Object.States()};
}

void ReportAccessibleChanges(TAccessible& Object, TAccessibleReading& Last) {
  TAccessibleReading now = TAccessibleReading::Of(Object);
  TAccessibleChange change;
  change.Name = now.Name != Last.Name;
  change.Description = now.Description != Last.Description;
  // XOR marks each state bit that flipped either way: last asInvisible and now asDisabled gives
  // both bits.
  change.States = now.States ^ Last.States;
  // The reading is kept even when nothing changed, so the next comparison starts from it.
  Last = std::move(now);
  if (change.Any()) Platform().AccessibleChanged(Object, change);
}

// What a control has a screen reader say: an object that appears with the text as its
// name. Readers speak a notice as it appears; it is hidden and shown again for the next.
class TAccessibleNotice final : public TAccessibleLeaf {
 public:
  explicit TAccessibleNotice(TControlAccessible& Holder) : FHolder(Holder) {}
  ~TAccessibleNotice() { Platform().AccessibleGone(*this); }
  TAccessibleNotice(const TAccessibleNotice&) = delete;
  TAccessibleNotice& operator=(const TAccessibleNotice&) = delete;

  TAccessibleRole Role() const override { return TAccessibleRole::Notice; }
  std::string Name() const override { return FText; }
  std::string Description() const override { return std::string(); }
  TAccessibleStates States() const override { return FShown ? 0u : TAccessibleStates{asInvisible}; }
  TRect ScreenBounds() const override { return FHolder.ScreenBounds(); }
  TAccessible* Parent() const override { return &FHolder; }

  void Show(const std::string& Text) {
    // Hiding first means a repeated text still produces a hide-then-show pair of state changes.
    if (FShown) SetShown(false);
    FText = Text;
    SetShown(true);
  }

 private:
  void SetShown(bool Shown) {
    FShown = Shown;
    TAccessibleChange change;
    // Only the asInvisible bit is marked changed, whether showing or hiding.
    change.States = asInvisible;
    Platform().AccessibleChanged(*this, change);
  }

  TControlAccessible& FHolder;
  std::string FText;
  bool FShown = false;
};

TControlAccessible::TControlAccessible(TControl& Control) : FControl(Control) {}

TControlAccessible::~TControlAccessible() {
  // The notice refers to this object, so it goes, and is reported gone, before its holder.
  FNotice.reset();
  Platform().AccessibleGone(*this);
}

TAccessibleRole TControlAccessible::Role() const {
  // Windowless controls are graphics; a windowed control with no parent is a client area, any
  // other is a pane.
  if (!Windowed()) return TAccessibleRole::Graphic;
  return FControl.Parent() == nullptr ? TAccessibleRole::Client : TAccessibleRole::Pane;
}

std::string TControlAccessible::Name() const { return FControl.AccessibleName(); }

std::string TControlAccessible::Description() const { return FControl.AccessibleDescription(); }

std::string TControlAccessible::NameOr(const std::string& Fallback) const {
  return FControl.AccessibleName().empty() ? Fallback : FControl.AccessibleName();
}

std::string TControlAccessible::DescriptionOr(const std::string& Fallback) const {
  return FControl.AccessibleDescription().empty() ? Fallback : FControl.AccessibleDescription();
}

TAccessibleStates TControlAccessible::States() const {
  TAccessibleStates states = 0;
  if (!FControl.Showing()) states |= asInvisible;
  if (!FControl.Enabled()) states |= asDisabled;
  return states;
}

TRect TControlAccessible::ScreenBounds() const {
  // The origin is where the client's (0, 0) lies on the screen; the size is the control's Width
  // and Height.
  const TPoint origin = FControl.ClientToScreen(TPoint{0, 0});
  return Bounds(origin.x, origin.y, FControl.Width(), FControl.Height());
}

TAccessible* TControlAccessible::Parent() const {
  TWinControl* parent = FControl.Parent();
  // The parent's accessible object is made here if it did not exist yet.
  return parent != nullptr ? &parent->Accessible() : nullptr;
}

namespace {
// Whether a screen reader can meet the child: a windowless one always (its state
// tells whether it shows), a windowed one once it has its widget.
bool OnScreen(const TControl* Child) {
  const auto* windowed = dynamic_cast<const TWinControl*>(Child);
  return windowed == nullptr || windowed->HandleAllocated();
}
}  // namespace

int TControlAccessible::ControlChildCount() const {
  const auto* self = dynamic_cast<const TWinControl*>(&FControl);
  if (self == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < self->ControlCount(); ++i) count += OnScreen(self->Controls(i)) ? 1 : 0;
  return count;
}

int TControlAccessible::ChildCount() const { return ControlChildCount() + (FNotice != nullptr ? 1 : 0); }

TAccessible* TControlAccessible::Child(int Index) const {
  if (Index < 0) return nullptr;
  // The notice takes the index just past the control children: with three on-screen children,
  // indices 0 to 2 are controls and 3 is the notice.
  if (FNotice != nullptr && Index == ControlChildCount()) return FNotice.get();
  const auto* self = dynamic_cast<const TWinControl*>(&FControl);
  if (self == nullptr) return nullptr;
  for (int i = 0; i < self->ControlCount(); ++i) {
    TControl* child = self->Controls(i);
    if (!OnScreen(child)) continue;
    // Index counts down over on-screen children only: with children A (no widget yet) and B, Index
    // 0 gives B.
    if (Index-- == 0) return &child->Accessible();
  }
  // An index past the last child gives nullptr.
  return nullptr;
}

bool TControlAccessible::Windowed() const { return dynamic_cast<const TWinControl*>(&FControl) != nullptr; }

TPlatformWidget* TControlAccessible::Widget() const {
  auto* self = dynamic_cast<TWinControl*>(&FControl);
  return self != nullptr && self->HandleAllocated() ? self->Handle() : nullptr;
}

void TControlAccessible::Press() {
  // Pressable is false here, so a press does nothing unless a subclass allows it.
  if (Pressable()) GuardedCall(&FControl, [this] { DoPress(); });
}

void TControlAccessible::DoPress() { FControl.Click(); }

void TControlAccessible::Remember() { FLast = TAccessibleReading::Of(*this); }

bool TControlAccessible::Listening() const { return !FControl.IsDestroying() && Platform().AccessibilityActive(); }

void TControlAccessible::Refresh() {
  if (Listening()) ReportAccessibleChanges(*this, FLast);
}

void TControlAccessible::Announce(const std::string& Text) {
  // With no listener no notice is made, and the text is dropped.
  if (!Listening()) return;
  if (FNotice == nullptr) {
    FNotice = std::make_unique<TAccessibleNotice>(*this);
    // The reader hears of the new child before its state changes.
    ChildrenChanged();
  }
  FNotice->Show(Text);
}

void TControlAccessible::ChildrenChanged() {
  if (!Listening()) return;
  TAccessibleChange change;
  change.Children = true;
  Platform().AccessibleChanged(*this, change);
}
