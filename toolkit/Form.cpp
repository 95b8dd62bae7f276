#include "toolkit/Form.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Menu.h"
#include "toolkit/Screen.h"

namespace {
// The first button inside Parent, in child order, that has the flag and is visible and
// enabled with all its parents. Only hidden or disabled children are skipped: the form
// that got the key is there to answer it.
TButton* FindButton(const TWinControl& Parent, bool (TButton::*Flag)() const) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    if (!c->Visible() || !c->Enabled()) continue;
    if (auto* button = dynamic_cast<TButton*>(c)) {
      if ((button->*Flag)()) return button;
    } else if (auto* container = dynamic_cast<TWinControl*>(c)) {
      if (TButton* found = FindButton(*container, Flag)) return found;
    }
  }
  return nullptr;
}

TMenuEntry EntryOf(const TMenuItem& Item) {
  TMenuEntry entry{Item.Caption(), Item.Command(), Item.Checked(), {}};
  for (int i = 0; i < Item.Count(); ++i) entry.Items.push_back(EntryOf(*Item.Items(i)));
  return entry;
}

TMenuItem* FindCommand(TMenuItem& Parent, int Command) {
  for (int i = 0; i < Parent.Count(); ++i) {
    TMenuItem* item = Parent.Items(i);
    if (item->Command() == Command) return item;
    if (TMenuItem* found = FindCommand(*item, Command)) return found;
  }
  return nullptr;
}
}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  FColor = clBtnFace;
  FLeft = 0;
  FTop = 0;
  FWidth = 320;
  FHeight = 240;
  FNormalBounds = BoundsRect();
  if (Application != nullptr) Application->AddForm(this);
}

TForm::~TForm() {
  TForm::BeforeDestruction();
  SetComponentState(csDestroying, true);
  DestroyComponents();
  TakeOffChildren();
  if (Application != nullptr) Application->RemoveForm(this);
  // The window owns the client area.
  FWidget = nullptr;
  if (FWindow != nullptr) FWindow->Hide();
  delete FWindow;
  FWindow = nullptr;
}

void TForm::BeforeDestruction() {
  TWinControl::BeforeDestruction();
  if (FWindow != nullptr) FWindow->DetachClient();
}

TPlatformWidget* TForm::CreateWidget() {
  FWindow = Platform().CreateWindow(*this).release();
  FWindow->SetTitle(FCaption);
  ApplyWindowStyle();
  FitSizesToFrame();
  ApplyConstraints();
  return &FWindow->ClientArea();
}

TPlatformWindow* TForm::Window() {
  Handle();
  return FWindow;
}

TRect TForm::Frame() const {
  // A window that opens maximised has no use for its normal frame until it is restored,
  // when the window manager frames it: the frame is not asked for before.
  const bool shown = FWindow != nullptr && FWindow->IsVisible();
  if (FWindowState == wsMaximized && !shown) return TRect{};
  if (FWindow != nullptr) return FWindow->Frame();
  // Without a window yet, the frame that the window manager gives windows of this style
  // when that is known without waiting, else none. Either way the form keeps to it
  // until its window is made, when its sizes are fitted to the real frame.
  if (!FFrameAssumed) {
    FFrameAssumed = true;
    if (!Platform().WindowFrameKnown(WindowStyle(), FAssumedFrame)) FAssumedFrame = TRect{};
  }
  return FAssumedFrame;
}

void TForm::FitSizesToFrame() {
  if (!FFrameAssumed) return;
  const TRect assumed = FAssumedFrame;
  FFrameAssumed = false;
  const TRect frame = Frame();
  if (frame == assumed) return;
  // An axis given as a client size keeps it; one given as an outer size keeps that.
  const TSize outer = OuterSizeForFrame(TSize{FWidth, FHeight}, assumed, frame, FClientSizeGiven);
  FWidth = outer.cx;
  FHeight = outer.cy;
  if (FWindowState == wsNormal) FNormalBounds = BoundsRect();
}

int TForm::FrameExtraWidth() const {
  const TRect frame = Frame();
  return frame.Left + frame.Right;
}

int TForm::FrameExtraHeight() const {
  const TRect frame = Frame();
  const int menu = FMenu != nullptr && FWindow != nullptr ? FWindow->MenuBarHeight() : 0;
  return frame.Top + frame.Bottom + menu;
}

int TForm::ClientWidth() const { return std::max(0, FWidth - FrameExtraWidth()); }
int TForm::ClientHeight() const { return std::max(0, FHeight - FrameExtraHeight()); }
void TForm::SetClientWidth(int Value) {
  SetBounds(FLeft, FTop, Value + FrameExtraWidth(), FHeight);
  FClientSizeGiven.Width = true;
}

void TForm::SetClientHeight(int Value) {
  SetBounds(FLeft, FTop, FWidth, Value + FrameExtraHeight());
  FClientSizeGiven.Height = true;
}

TPoint TForm::ClientOrigin() const {
  if (FWindow != nullptr) return FWindow->ClientArea().ScreenOrigin();
  return TPoint{FLeft, FTop};
}

void TForm::SetCaption(const std::string& Value) {
  FCaption = Value;
  if (FWindow != nullptr) FWindow->SetTitle(Value);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  ApplyWindowStyle();
}

void TForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  ApplyWindowStyle();
}

TWindowStyle TForm::WindowStyle() const {
  TWindowStyle style;
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
    style.Kind = TWindowKind::Tool;
  else if (FBorderStyle == bsDialog)
    style.Kind = TWindowKind::Dialog;
  style.StayOnTop = FFormStyle == fsStayOnTop;
  // Every other window of the program belongs to its main window.
  TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  if (main != nullptr && main != this) style.Owner = main->WindowIfMade();
  return style;
}

void TForm::ApplyWindowStyle() {
  if (FWindow != nullptr) FWindow->SetStyle(WindowStyle());
}

void TForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  if (FWindow != nullptr && FWindow->IsVisible()) FWindow->SetState(Value);
}

void TForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  if (FMenu != nullptr) FMenu->FForm = nullptr;
  FMenu = Value;
  if (FMenu != nullptr) FMenu->FForm = this;
  if (IsDestroying()) return;
  // A form with a menu bar makes its window at once: the bar's height is part of the
  // frame around the client area, which the form's client size needs.
  if (FMenu == nullptr && FWindow == nullptr) return;
  Window()->SetMenuBar(MenuEntries());
}

void TForm::MenuChanged() {
  if (IsDestroying()) return;
  // A change may come from inside a menu command: the bar changes once it has returned.
  Window()->SetMenuBarLater(MenuEntries());
}

void TForm::MenuItemChecked(const TMenuItem& Item) {
  if (FWindow != nullptr) FWindow->SetMenuChecked(Item.Command(), Item.Checked());
}

std::vector<TMenuEntry> TForm::MenuEntries() const {
  return FMenu != nullptr ? EntryOf(*FMenu->Items()).Items : std::vector<TMenuEntry>{};
}

void TForm::SetConstraints(const TSizeConstraints& Value) {
  FConstraints = Value;
  ApplyConstraints();
}

void TForm::ApplyConstraints() {
  if (FWindow == nullptr) return;
  // The constraints are outer sizes; the window's own size leaves out the frame (its menu bar is inside).
  const TRect frame = Frame();
  FWindow->SetMinimumSize(std::max(0, FConstraints.MinWidth - frame.Left - frame.Right),
                          std::max(0, FConstraints.MinHeight - frame.Top - frame.Bottom));
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // A size given here is an outer size (SetClientWidth and SetClientHeight mark theirs).
  if (AWidth != FWidth) FClientSizeGiven.Width = false;
  if (AHeight != FHeight) FClientSizeGiven.Height = false;
  if (ALeft != FLeft || ATop != FTop) FPlacedByProgram = true;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FWindowState == wsNormal || FWindow == nullptr || !FWindow->IsVisible()) FNormalBounds = BoundsRect();
  SyncWidgetGeometry();
}

void TForm::SyncWidgetGeometry() {
  // A form's window is made when it is first shown (or asked for); it takes the bounds then.
  if (FWindow == nullptr) return;
  if (FWindow->IsVisible() && FWindow->State() != wsNormal) return;
  const TRect frame = Frame();
  const TSize inner = InnerSize(TSize{FWidth, FHeight}, frame);
  // The move and resize report back through WindowMoved; the fields already hold the target.
  FSyncedFrame = frame;
  FSyncing = true;
  if (PlacedByProgram()) FWindow->Move(FLeft, FTop);
  FWindow->Resize(inner.cx, inner.cy);
  FSyncing = false;
}

bool TForm::PlacedByProgram() const {
  // A window at the default position that the program never moved is placed by the window manager.
  return FPlacedByProgram || (FPosition != poDefault && FPosition != poDefaultPosOnly);
}

void TForm::WindowMoved() {
  if (FSyncing || FWindow == nullptr || !FWindow->IsVisible()) return;
  if (FWindow->State() != wsNormal) {
    FWasMaximized = true;
    ReadWindowGeometry();
    return;
  }
  if (FWasMaximized) {
    // Restored: the window takes its normal bounds again, frame included.
    FWasMaximized = false;
    RestoreNormalBounds();
    return;
  }
  // When the window manager frames the window, the frame goes around the client area
  // and its corner goes where the program placed the window.
  if (PlaceFrame()) return;
  // The user or the window manager gave the window a new outer size: that size is kept
  // from now on, whatever the program gave before.
  const int width = FWidth, height = FHeight;
  ReadWindowGeometry();
  if (FWidth != width) FClientSizeGiven.Width = false;
  if (FHeight != height) FClientSizeGiven.Height = false;
  FNormalBounds = BoundsRect();
}

void TForm::RestoreNormalBounds() {
  const TRect frame = Frame();
  FSyncedFrame = frame;
  FLeft = FNormalBounds.Left;
  FTop = FNormalBounds.Top;
  FWidth = FNormalBounds.Width();
  FHeight = FNormalBounds.Height();
  const TSize inner = InnerSize(TSize{FWidth, FHeight}, frame);
  FSyncing = true;
  FWindow->Move(FLeft, FTop);
  FWindow->Resize(inner.cx, inner.cy);
  FSyncing = false;
}

void TForm::ReadWindowGeometry() {
  const TRect outer = FWindow->OuterRect();
  FLeft = outer.Left;
  FTop = outer.Top;
  FWidth = outer.Width();
  FHeight = outer.Height();
}

bool TForm::PlaceFrame() {
  const TRect frame = Frame();
  if (frame == FSyncedFrame) return false;
  const TSize outer = OuterSizeForFrame(TSize{FWidth, FHeight}, FSyncedFrame, frame, FClientSizeGiven);
  const TSize inner = InnerSize(outer, frame);
  FSyncedFrame = frame;
  FWidth = outer.cx;
  FHeight = outer.cy;
  FSyncing = true;
  const TRect now = FWindow->InnerRect();
  if (now.Width() != inner.cx || now.Height() != inner.cy) FWindow->Resize(inner.cx, inner.cy);
  if (PlacedByProgram()) FWindow->Move(FLeft, FTop);
  FSyncing = false;
  if (!PlacedByProgram()) {
    const TRect outer = FWindow->OuterRect();
    FLeft = outer.Left;
    FTop = outer.Top;
  }
  FNormalBounds = BoundsRect();
  return true;
}

void TForm::WMSize(TWMSize& Message) {
  WindowMoved();
  AlignControls();
  for (TControl* c : std::vector<TControl*>(FControls)) c->AnchorToParentSize(Message.Width, Message.Height);
}

bool TForm::Showing() const { return FVisible && FWindow != nullptr && FWindow->IsVisible(); }

void TForm::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (Value) {
    ShowForm();
    return;
  }
  FVisible = false;
  if (FWindow != nullptr) FWindow->Hide();
  if (OnHide) OnHide(this);
  // Hiding the active window deactivates it at once.
  if (Application != nullptr && Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
}

void TForm::ShowForm() {
  TPlatformWindow* window = Window();
  if (!FShownOnce) {
    FShownOnce = true;
    if (FPosition == poScreenCenter || FPosition == poMainFormCenter) {
      TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
      TRect area = Rect(0, 0, Screen::Width(), Screen::Height());
      if (FPosition == poMainFormCenter && main != nullptr && main != this) area = main->BoundsRect();
      const TRect r = FNormalBounds;
      const int left = area.Left + (area.Width() - r.Width()) / 2;
      const int top = area.Top + (area.Height() - r.Height()) / 2;
      SetBounds(left, top, r.Width(), r.Height());
    }
  }
  const bool wasVisible = FVisible;
  FVisible = true;
  if (FWindowState == wsMaximized && !wasVisible) {
    window->SetState(wsMaximized);
  } else {
    const TPoint placed{FLeft, FTop};
    // Hidden, the window may have been left elsewhere by the window manager: it is put
    // where the program placed it before it is shown, so that it opens there.
    if (!wasVisible) SyncWidgetGeometry();
    window->Show();
    // The window stands where it was placed, sized for the frame it was to get; what
    // the platform reported while showing it does not count. A frame other than that is fitted.
    if (!wasVisible) {
      FLeft = placed.x;
      FTop = placed.y;
      PlaceFrame();
    }
  }
  window->BringToFront();
  window->Activate();
  if (!wasVisible && OnShow) OnShow(this);
  // Showing activates the window at once, whatever the window system does later.
  if (Application != nullptr) Application->SetActiveForm(this);
}

void TForm::Close() {
  TCloseAction action = caHide;
  const TCloseEvent handler = OnClose;
  if (handler) handler(this, action);
  if (action == caNone) return;
  SetVisible(false);
  if (Application != nullptr && Application->MainForm() == this) Application->MainFormClosed();
}

bool TForm::Active() const { return Application != nullptr && Application->ActiveForm() == this; }

bool TForm::PointerInside() const { return FVisible && FWindow != nullptr && FWindow->ContainsPointer(); }

bool TForm::CanFocus() const { return FVisible && FEnabled; }

void TForm::SetFocus() {
  if (!FVisible) return;
  TPlatformWindow* window = Window();
  window->BringToFront();
  window->Activate();
  if (Application != nullptr) Application->SetActiveForm(this);
}

void TForm::FocusControl(TWinControl* Control) {
  if (Control == nullptr || Control == this) {
    SetFocus();
    return;
  }
  if (FVisible) SetFocus();
  SetActiveControl(Control);
  Control->Handle()->SetFocus();
}

void TForm::SetActiveControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  TWinControl* old = FActiveControl;
  if (old == Control) return;
  FActiveControl = Control;
  // The focus leaves the old control and its parents up to the one that holds both,
  // then enters the new control's parents from the outermost down.
  TWinControl* common = nullptr;
  for (TWinControl* c = Control; c != nullptr && c != this; c = c->Parent()) {
    if (old != nullptr && c->ContainsControl(old)) {
      common = c;
      break;
    }
  }
  for (TWinControl* c = old; c != nullptr && c != this && c != common; c = c->Parent()) c->DoExit();
  std::vector<TWinControl*> entered;
  for (TWinControl* c = Control; c != nullptr && c != this && c != common; c = c->Parent()) entered.push_back(c);
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    // A handler may move the focus again; stop entering controls it has left.
    if (FActiveControl != Control) break;
    (*it)->DoEnter();
  }
}

void TForm::Activated(bool IsActive) {
  Perform(TWMActivate(IsActive ? WA_ACTIVE : WA_INACTIVE));
  // A copy: the handler may replace itself while it runs.
  const TNotifyEvent handler = IsActive ? OnActivate : OnDeactivate;
  if (handler) handler(this);
}

void TForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CLOSE: Close(); break;
    case WM_WINDOWPOSCHANGED: WindowMoved(); break;
    case WM_NCACTIVATE: WMNCActivate(static_cast<TWMNCActivate&>(Message)); break;
    case WM_COMMAND: WMCommand(static_cast<TWMCommand&>(Message)); break;
    case CM_DIALOGKEY: CMDialogKey(static_cast<TCMDialogKey&>(Message)); break;
    default: TWinControl::WndProc(Message); break;
  }
}

void TForm::WMNCActivate(TWMNCActivate& Message) {
  if (Application == nullptr) return;
  if (Message.Active)
    Application->SetActiveForm(this);
  else if (Application->ActiveForm() == this)
    Application->SetActiveForm(nullptr);
}

void TForm::WMCommand(TWMCommand& Message) {
  if (FMenu == nullptr) return;
  if (TMenuItem* item = FindCommand(*FMenu->Items(), Message.ItemID)) item->Click();
}

void TForm::CMDialogKey(TCMDialogKey& Message) {
  if (Message.CharCode != VK_RETURN && Message.CharCode != VK_ESCAPE) return;
  TButton* button = FindButton(*this, Message.CharCode == VK_RETURN ? &TButton::Default : &TButton::Cancel);
  if (button == nullptr) return;
  button->Click();
  Message.Result = 1;
}
