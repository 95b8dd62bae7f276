/*
 * Base for visible controls: bounds, visibility, anchoring, mouse messages and an accessible
 * object made on demand. Changes invalidate the rectangle the control covers in its parent, a
 * TWinControl, and enter and leave notices go up to that parent. Perform hands messages to
 * WndProc, which passes them to the mouse handlers; a release after a press inside the client area
 * becomes Click. Anchoring records the bounds and the parent's client size, and AnchorToParentSize
 * recomputes the bounds from that record.
 */
#include "toolkit/Control.h"

#include "toolkit/ControlAccessible.h"
#include "toolkit/Platform.h"
#include "toolkit/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The accessible object goes first. Owned components are freed here while this is still a
  // TControl, which leaves the base destructor an empty list.
  FAccessible.reset();
  SetComponentState(csDestroying, true);
  DestroyComponents();
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent != nullptr) {
    // The old parent repaints the area the control leaves. Anchoring is then measured against the
    // new parent, or switched off when there is none.
    FParent->Invalidate();
    FParent->RemoveControl(this);
  }
  if (AParent != nullptr) AParent->InsertControl(this);
  UpdateAnchorRules();
  Invalidate();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Windowless controls repaint both the area they leave and the one they take.
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Explicit bounds become the new anchor reference, so later parent resizes start from them.
  UpdateAnchorRules();
  BoundsChanged();
  Invalidate();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  VisibleChanging();
  // Invalidate does nothing for a hidden control, so hiding invalidates before the flag drops and
  // showing invalidates after it rises.
  if (!Value) Invalidate();
  FVisible = Value;
  if (FParent != nullptr) FParent->ChildVisibilityChanged(this);
  if (Value) Invalidate();
}

bool TControl::Showing() const { return FVisible && FParent != nullptr && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::SetAnchors(const TAnchors& Value) {
  if (Value == FAnchors) return;
  FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent != nullptr) FParent->AlignControls();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetFont(const TFont& Value) {
  if (Value == FFont) return;
  FFont = Value;
  FontChanged();
}

void TControl::Invalidate() {
  if (FParent != nullptr && FVisible) FParent->InvalidateRect(BoundsRect());
  // What the control shows may have changed, and with it what a screen reader reads.
  RefreshAccessible();
}

void TControl::SetAccessibleName(const std::string& Value) {
  if (Value == FAccessibleName) return;
  FAccessibleName = Value;
  AccessibleTextChanged();
}

void TControl::SetAccessibleDescription(const std::string& Value) {
  if (Value == FAccessibleDescription) return;
  FAccessibleDescription = Value;
  AccessibleTextChanged();
}

TControlAccessible& TControl::Accessible() {
  // Built on first use only; Announce avoids building it unless the platform reports that
  // accessibility is active.
  if (FAccessible == nullptr) {
    FAccessible = CreateAccessible();
    FAccessible->Remember();
  }
  return *FAccessible;
}

void TControl::Announce(const std::string& Text) {
  if (Platform().AccessibilityActive()) Accessible().Announce(Text);
}

std::unique_ptr<TControlAccessible> TControl::CreateAccessible() { return std::make_unique<TControlAccessible>(*this); }

void TControl::RefreshAccessible() {
  if (FAccessible != nullptr) FAccessible->Refresh();
}

void TControl::Update() {
  if (FParent != nullptr) FParent->Update();
}

void TControl::BringToFront() {
  if (FParent != nullptr) FParent->MoveControlToEnd(this);
}

TPoint TControl::ClientOrigin() const {
  // Offsets add up along the parent chain: with a parent ClientOrigin of (100, 50) and the control
  // at (10, 20), the result is (110, 70).
  if (FParent == nullptr) return TPoint{FLeft, FTop};
  const TPoint parent = FParent->ClientOrigin();
  return TPoint{parent.x + FLeft, parent.y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  const TPoint origin = ClientOrigin();
  return TPoint{P.x + origin.x, P.y + origin.y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  const TPoint origin = ClientOrigin();
  return TPoint{P.x - origin.x, P.y - origin.y};
}

std::intptr_t TControl::Perform(TMessage& Message) {
  WndProc(Message);
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER: MouseEnter(static_cast<TCMMouseNotice&>(Message)); break;
    case CM_MOUSELEAVE: MouseLeave(static_cast<TCMMouseNotice&>(Message)); break;
    case WM_LBUTTONDOWN: LButtonDown(static_cast<TWMMouse&>(Message)); break;
    case WM_LBUTTONUP: LButtonUp(static_cast<TWMMouse&>(Message)); break;
    case WM_MOUSEMOVE: MouseMove(static_cast<TWMMouse&>(Message)); break;
    default: break;
  }
}

// A control passes its own enter and leave notices on to its parent, naming itself.
void TControl::MouseEnter(TCMMouseNotice& Message) {
  // Only a notice about this control itself is forwarded; one that already names a child stops
  // here.
  if (FParent != nullptr && Message.Child == nullptr) FParent->Perform(TCMMouseEnter(nsOwn, this));
}

void TControl::MouseLeave(TCMMouseNotice& Message) {
  if (FParent != nullptr && Message.Child == nullptr) FParent->Perform(TCMMouseLeave(nsOwn, this));
}

void TControl::LButtonDown(TWMMouse& Message) {
  FMouseDown = true;
  if (OnMouseDown) OnMouseDown(this, mbLeft, Message.XPos, Message.YPos);
}

void TControl::LButtonUp(TWMMouse& Message) {
  // The press flag is read and cleared before OnMouseUp runs. A release outside ClientRect, or one
  // without a press here, gives no click.
  const bool wasDown = FMouseDown;
  FMouseDown = false;
  if (OnMouseUp) OnMouseUp(this, mbLeft, Message.XPos, Message.YPos);
  // A click is a press and a release over the same control.
  if (wasDown && PtInRect(ClientRect(), TPoint{Message.XPos, Message.YPos})) Click();
}

void TControl::MouseMove(TWMMouse& Message) {
  if (OnMouseMove) OnMouseMove(this, Message.XPos, Message.YPos);
}

void TControl::Click() {
  // A copy: the handler may replace itself or free the sender's owner's state.
  const TNotifyEvent handler = OnClick;
  if (handler) handler(this);
}

void TControl::UpdateAnchorRules() {
  if (FParent == nullptr) {
    // -1 marks a control with no anchor rule. AnchorToParentSize then leaves it alone, as it does
    // aligned controls.
    FAnchorParentWidth = -1;
    return;
  }
  FAnchorOrigin = BoundsRect();
  FAnchorParentWidth = FParent->ClientWidth();
  FAnchorParentHeight = FParent->ClientHeight();
}

void TControl::AnchorToParentSize(int ParentWidth, int ParentHeight) {
  if (FAnchorParentWidth < 0 || FAlign != alNone) return;
  const int dx = ParentWidth - FAnchorParentWidth;
  const int dy = ParentHeight - FAnchorParentHeight;
  const bool l = FAnchors.count(akLeft) != 0, r = FAnchors.count(akRight) != 0;
  const bool t = FAnchors.count(akTop) != 0, b = FAnchors.count(akBottom) != 0;
  int left = FAnchorOrigin.Left, width = FAnchorOrigin.Width();
  int top = FAnchorOrigin.Top, height = FAnchorOrigin.Height();
  // Example: the parent grows from 300 to 400 wide, so dx = 100. With left and right anchors the
  // width grows by 100, with right alone the control moves by 100, and with neither it moves by
  // 50; an odd dx truncates toward zero.
  if (l && r) width += dx;
  else if (r) left += dx;
  else if (!l) left += dx / 2;  // neither side: keep the horizontal centre
  if (t && b) height += dy;
  else if (b) top += dy;
  else if (!t) top += dy / 2;
  // Keep the rule: anchoring must not forget the original layout.
  const TRect origin = FAnchorOrigin;
  const int pw = FAnchorParentWidth, ph = FAnchorParentHeight;
  SetBounds(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
  // SetBounds re-records the rule from the new bounds. Restoring it keeps each resize computed
  // from the original layout, so halved offsets do not drift.
  FAnchorOrigin = origin;
  FAnchorParentWidth = pw;
  FAnchorParentHeight = ph;
}
