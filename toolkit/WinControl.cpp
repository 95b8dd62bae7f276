/*
 * Builds the windowed control on a platform widget that is made lazily. Handle makes the parent's
 * widget first, then MakeWidgets makes the widgets of visible windowed children, stacks each under
 * the next sibling that has a widget, and orders the focus chain by tab order. Setters keep state
 * in fields and copy it to the widget through Mirror only when one exists. InsertControl and
 * RemoveControl keep each child's FParent, its widget parent, the form's focus and the mouse and
 * capture pointers in step. Messages go through WndProc: paint runs PaintSurface, and mouse input
 * is routed to the windowless child under the pointer or holding the capture.
 */
#include "toolkit/WinControl.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/ControlAccessible.h"
#include "toolkit/Form.h"
#include "toolkit/GraphicControl.h"

namespace {
// The form that holds the control, or nullptr.
TForm* FormOf(const TControl* C) {
  // The walk starts at C itself, so a form passed in is returned.
  for (const TControl* c = C; c != nullptr; c = c->Parent()) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
  }
  return nullptr;
}
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The widget is cut off before anything else is torn down, so no platform event reaches the
  // control while its components and children go.
  TWinControl::BeforeDestruction();
  SetComponentState(csDestroying, true);
  DestroyComponents();
  // Children are taken off before this control leaves its own parent and frees its widget.
  // RemoveControl unparents each child's widget on the way, so it is not freed with this one.
  TakeOffChildren();
  if (FParent != nullptr) FParent->RemoveControl(this);
  delete FWidget;
  FWidget = nullptr;
}

void TWinControl::BeforeDestruction() {
  if (FWidget != nullptr) FWidget->DetachClient();
}

void TWinControl::TakeOffChildren() {
  // The owner frees a control; a parent only holds it. A child owned elsewhere
  // survives its parent, without one, until its owner frees it.
  while (!FControls.empty()) RemoveControl(FControls.back());
}

int TWinControl::IndexOfControl(const TControl* C) const {
  auto it = std::find(FControls.begin(), FControls.end(), C);
  return it == FControls.end() ? -1 : static_cast<int>(it - FControls.begin());
}

void TWinControl::InsertControl(TControl* C) {
  FControls.push_back(C);
  C->FParent = this;
  // A windowed child without a widget gets one here only when this control has one and the child
  // is visible; otherwise it waits for Handle or SetVisible.
  if (auto* w = dynamic_cast<TWinControl*>(C)) {
    if (w->FWidget != nullptr) {
      // A control that already has a widget takes it along to its new parent.
      w->FWidget->SetParent(Handle());
      w->SyncWidgetGeometry();
      ApplyChildTabOrder();
    } else if (FWidget != nullptr && w->FVisible) {
      w->CreateHandle();
    }
  }
  if (C->Align() != alNone) AlignControls();
  AccessibleChildrenChanged();
}

void TWinControl::RemoveControl(TControl* C) {
  auto it = std::find(FControls.begin(), FControls.end(), C);
  if (it == FControls.end()) return;
  // The form forgets a focused control that leaves it.
  if (TForm* form = FormOf(this)) {
    TWinControl* focused = form->ActiveControl();
    auto* container = dynamic_cast<TWinControl*>(C);
    if (focused != nullptr && container != nullptr && container->ContainsControl(focused)) form->ForgetActiveControl();
  }
  FControls.erase(it);
  // These pointers are cleared so that RouteMouse never sends to a control that is no longer a
  // child.
  if (FMouseControl == C) FMouseControl = nullptr;
  if (FCaptureControl == C) FCaptureControl = nullptr;
  C->FParent = nullptr;
  // The child's widget leaves this one, so that it outlives this widget when the child
  // outlives this control.
  if (auto* w = dynamic_cast<TWinControl*>(C)) {
    if (w->FWidget != nullptr) w->FWidget->SetParent(nullptr);
  }
  AccessibleChildrenChanged();
}

void TWinControl::MoveControlToEnd(TControl* C) {
  auto it = std::find(FControls.begin(), FControls.end(), C);
  if (it == FControls.end()) return;
  FControls.erase(it);
  FControls.push_back(C);
  if (auto* w = dynamic_cast<TWinControl*>(C)) {
    if (w->FWidget != nullptr) w->FWidget->Raise();
  }
  C->Invalidate();
  AccessibleChildrenChanged();
}

void TWinControl::AccessibleChildrenChanged() {
  if (TControlAccessible* accessible = AccessibleIfMade()) accessible->ChildrenChanged();
}

TPlatformWidget* TWinControl::Handle() {
  if (FWidget != nullptr) return FWidget;
  // Making the parent's widget may already have made this one, so FWidget is checked again before
  // CreateHandle could make a second.
  if (FParent != nullptr && FParent->FWidget == nullptr) {
    // Making the parent's widget makes this one too when this control is visible.
    FParent->Handle();
    if (FWidget != nullptr) return FWidget;
  }
  CreateHandle();
  return FWidget;
}

void TWinControl::CreateHandle() {
  MakeWidgets();
  if (FParent != nullptr) FParent->ApplyChildTabOrder();
}

void TWinControl::MakeWidgets() {
  FWidget = CreateWidget();
  WidgetCreated(*FWidget);
  if (FParent != nullptr) {
    FWidget->SetParent(FParent->FWidget);
    // A new child goes on top; it belongs under the next sibling that has a widget.
    const int index = FParent->IndexOfControl(this);
    for (size_t i = static_cast<size_t>(index) + 1; i < FParent->FControls.size(); ++i) {
      auto* above = dynamic_cast<TWinControl*>(FParent->FControls[i]);
      if (above != nullptr && above->FWidget != nullptr) {
        FWidget->StackUnder(*above->FWidget);
        break;
      }
    }
  }
  SyncWidgetGeometry();
  // The loop runs over a copy of the list, so it stays valid if the calls change FControls. Hidden
  // windowed children are skipped until SetVisible makes their widgets.
  for (TControl* c : std::vector<TControl*>(FControls)) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w == nullptr)
      c->ParentWidgetMade();
    else if (w->FWidget == nullptr && w->FVisible)
      w->MakeWidgets();
  }
  ApplyChildTabOrder();
}

TPlatformWidget* TWinControl::CreateWidget() { return Platform().CreateWidget(WidgetKind(), *this).release(); }

void TWinControl::WidgetCreated(TPlatformWidget& Widget) {
  Widget.SetFont(FFont);
  Widget.SetColor(FColor);
  Widget.SetEnabled(FEnabled);
  // Until set from code, the focus follows the kind of widget.
  if (FTabStopSet) Widget.SetTabStop(FTabStop);
  if (FCursor != crDefault) Widget.SetCursor(FCursor);
  if (!AccessibleName().empty() || !AccessibleDescription().empty())
    Widget.SetAccessibleText(AccessibleName(), AccessibleDescription());
}

void TWinControl::SyncWidgetGeometry() {
  if (FWidget == nullptr) return;
  // Negative sizes reach the widget as zero while the fields keep them; for example, a width of -5
  // gives the widget 0.
  FWidget->SetBounds(Bounds(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight)));
  // A control without a parent has nowhere to show; it must not become a window of its own.
  FWidget->SetVisible(FVisible && FParent != nullptr);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Equal bounds return at once, so no anchor update, notice or layout runs. Aligned children are
  // laid out again only when the size changed, not on a move alone.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdateAnchorRules();
  SyncWidgetGeometry();
  BoundsChanged();
  if (resized) AlignControls();
}

void TWinControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  VisibleChanging();
  FVisible = Value;
  // A control shown under a parent that has a widget gets its own widget now. Otherwise only an
  // existing widget's visibility is synced, and a hidden control without a widget stays without
  // one.
  if (FVisible && FWidget == nullptr && FParent != nullptr && FParent->FWidget != nullptr)
    CreateHandle();
  else
    SyncWidgetGeometry();
  if (FParent != nullptr) FParent->ChildVisibilityChanged(this);
}

void TWinControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
  UpdateAnchorRules();
  SyncWidgetGeometry();
}

bool TWinControl::Showing() const { return FWidget != nullptr && FWidget->IsShowing(); }

void TWinControl::Invalidate() {
  Mirror([](TPlatformWidget& w) { w.Invalidate(); });
}

void TWinControl::InvalidateRect(const TRect& R) {
  if (!R.IsEmpty()) Mirror([&R](TPlatformWidget& w) { w.InvalidateRect(R); });
}

void TWinControl::Update() {
  Mirror([](TPlatformWidget& w) { w.Repaint(); });
}

void TWinControl::SetCursor(TCursor Value) {
  TControl::SetCursor(Value);
  Mirror([Value](TPlatformWidget& w) { w.SetCursor(Value); });
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return FormOf(this) != nullptr;
}

void TWinControl::SetFocus() {
  if (TForm* form = FormOf(this)) form->FocusControl(this);
}

bool TWinControl::Focused() const {
  TForm* form = FormOf(this);
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::SetTabOrder(int Value) {
  FTabOrder = Value;
  if (FParent != nullptr) FParent->ApplyChildTabOrder();
}

void TWinControl::ApplyChildTabOrder() {
  std::vector<TWinControl*> children;
  for (TControl* c : FControls) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w != nullptr && w->FWidget != nullptr) children.push_back(w);
  }
  // With fewer than two children that have widgets, there is no chain to order.
  if (children.size() < 2) return;
  // The stable sort keeps child order among equal tab orders, so controls left at the default -1
  // keep their insertion order, ahead of any with a higher order.
  std::stable_sort(children.begin(), children.end(),
                   [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
  std::vector<TPlatformWidget*> chain;
  for (TWinControl* w : children) chain.push_back(w->FWidget);
  Platform().ChainFocus(chain);
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  FTabStopSet = true;
  Mirror([Value](TPlatformWidget& w) { w.SetTabStop(Value); });
}

bool TWinControl::ContainsControl(const TControl* C) const {
  for (const TControl* c = C; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

void TWinControl::AlignControls() {
  // Only alTop children are laid out. Each visible one is stretched to the client width and
  // stacked under the last; for example, heights 20 and 30 put them at tops 0 and 20.
  int top = 0;
  const int width = ClientWidth();
  for (TControl* c : FControls) {
    if (c->Align() == alTop && c->Visible()) {
      c->SetBounds(0, top, width, c->Height());
      top += c->Height();
    }
  }
}

void TWinControl::WMSize(TWMSize& Message) {
  // The fields take the platform's size directly, not through SetBounds, so no SyncWidgetGeometry
  // call sends the size back to the widget.
  FWidth = Message.Width;
  FHeight = Message.Height;
  AlignControls();
  for (TControl* c : std::vector<TControl*>(FControls)) c->AnchorToParentSize(Message.Width, Message.Height);
}

void TWinControl::ChildVisibilityChanged(TControl* Child) {
  if (!Child->Visible()) {
    if (FMouseControl == Child) FMouseControl = nullptr;
    if (FCaptureControl == Child) FCaptureControl = nullptr;
  }
  if (Child->Align() != alNone) AlignControls();
}

void TWinControl::PaintWindow(TCanvas&, const TRect&) {}

void TWinControl::PaintHandler(TCanvas& Target, const TRect& Damaged) {
  Target.Changing();
  if (Target.Surface() != nullptr) PaintSurface(*Target.Surface(), Target.Map(), Damaged);
}

void TWinControl::PaintSurface(const TSurface& Surface, const TDeviceMap& Map, const TRect& Damaged) {
  TCanvas canvas;
  canvas.Attach(&Surface, Map, Map.Map(Damaged));
  if (!FOpaque) {
    canvas.Brush.Color = FColor;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Damaged);
  }
  PaintWindow(canvas, Damaged);
  // Windowless children are painted over the control's own drawing, in child order.
  for (size_t i = 0; i < FControls.size(); ++i) {
    auto* g = dynamic_cast<TGraphicControl*>(FControls[i]);
    if (g == nullptr || !g->Visible()) continue;
    // Each windowless child paints only where its bounds meet the damage. Its canvas stays
    // attached for this iteration, with the map moved so that the child's own origin lies at its
    // left and top.
    const TRect clip = IntersectRect(g->BoundsRect(), Damaged);
    if (clip.IsEmpty()) continue;
    const TCanvasAttachment attached(g->Canvas(), &Surface, Map.Moved(TPoint{g->Left(), g->Top()}), Map.Map(clip));
    g->Paint();
  }
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: {
      auto& paint = static_cast<TWMPaint&>(Message);
      PaintSurface(*paint.Surface, paint.Map, paint.Damaged);
      break;
    }
    case WM_SIZE: WMSize(static_cast<TWMSize&>(Message)); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: RouteMouse(static_cast<TWMMouse&>(Message)); break;
    case WM_MOUSELEAVE: WMMouseLeave(); break;
    case WM_SETFOCUS: WMSetFocus(); break;
    case WM_GETOBJECT: static_cast<TWMGetObject&>(Message).Object = &Accessible(); break;
    default: TControl::WndProc(Message); break;
  }
}

void TWinControl::PlatformMessage(TMessage& Message) {
  GuardedCall(this, [&] { Perform(Message); });
}

void TWinControl::RouteMouse(TWMMouse& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE: {
      TControl* under = nullptr;
      // The search runs from the end of the list, so the windowless child painted last under the
      // point wins.
      for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TGraphicControl*>(c) != nullptr && c->Visible() && c->Enabled() &&
            PtInRect(c->BoundsRect(), TPoint{Message.XPos, Message.YPos})) {
          under = c;
          break;
        }
      }
      // The pointer is updated before the leave notice goes out, so a handler reading MouseControl
      // already sees the new control.
      if (under != FMouseControl) {
        TControl* old = FMouseControl;
        FMouseControl = under;
        if (old != nullptr) old->Perform(TCMMouseLeave());
        // The leave handler may have hidden or freed the new control.
        if (FMouseControl == under && under != nullptr) under->Perform(TCMMouseEnter());
      }
      // While the button is held, the captured control gets every move, even outside its bounds.
      DeliverMouse(FCaptureControl != nullptr ? FCaptureControl : FMouseControl, Message);
      break;
    }
    case WM_LBUTTONDOWN:
      // A press captures the control under the mouse, or none. The release in the default branch
      // goes to that control and clears the capture.
      FCaptureControl = FMouseControl;
      DeliverMouse(FCaptureControl, Message);
      break;
    default: {
      TControl* target = FCaptureControl;
      FCaptureControl = nullptr;
      DeliverMouse(target, Message);
      break;
    }
  }
}

void TWinControl::DeliverMouse(TControl* Target, TWMMouse& Message) {
  if (Target != nullptr)
    Target->Perform(TWMMouse(Message.Msg, Message.XPos - Target->Left(), Message.YPos - Target->Top()));
  else
    TControl::WndProc(Message);
}

void TWinControl::WMMouseLeave() {
  if (FMouseControl != nullptr) {
    TControl* old = FMouseControl;
    FMouseControl = nullptr;
    old->Perform(TCMMouseLeave());
  }
  Perform(TCMMouseLeave());
}

void TWinControl::WMSetFocus() {
  if (TForm* form = FormOf(this)) form->SetActiveControl(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::ColorChanged() {
  Mirror([this](TPlatformWidget& w) { w.SetColor(FColor); });
  Invalidate();
}

void TWinControl::EnabledChanged() {
  // A disabled control takes no mouse or keyboard input.
  Mirror([this](TPlatformWidget& w) { w.SetEnabled(FEnabled); });
  Invalidate();
}

void TWinControl::AccessibleTextChanged() {
  Mirror([this](TPlatformWidget& w) { w.SetAccessibleText(AccessibleName(), AccessibleDescription()); });
  RefreshAccessible();
}

void TWinControl::FontChanged() {
  Mirror([this](TPlatformWidget& w) { w.SetFont(FFont); });
  Invalidate();
}
