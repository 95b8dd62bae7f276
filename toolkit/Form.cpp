#include "toolkit/Form.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Menu.h"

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
  FPlacement.RecordNormalBounds();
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
  FIdleWidgets.Stop();
  if (FWindow != nullptr) FWindow->DetachClient();
}

TPlatformWidget* TForm::CreateWidget() {
  FWindow = Platform().CreateWindow(*this, WindowStyle()).release();
  FWindow->SetTitle(FCaption);
  FPlacement.WindowMade();
  ApplyConstraints();
  return &FWindow->ClientArea();
}

TPlatformWindow* TForm::Window() {
  Handle();
  return FWindow;
}

int TForm::FrameExtraWidth() const {
  const TRect frame = FPlacement.Frame();
  return frame.Left + frame.Right;
}

int TForm::FrameExtraHeight() const {
  const TRect frame = FPlacement.Frame();
  const int menu = FMenu != nullptr && FWindow != nullptr ? FWindow->MenuBarHeight() : 0;
  return frame.Top + frame.Bottom + menu;
}

int TForm::ClientWidth() const { return std::max(0, FWidth - FrameExtraWidth()); }
int TForm::ClientHeight() const { return std::max(0, FHeight - FrameExtraHeight()); }
void TForm::SetClientWidth(int Value) {
  SetBounds(FLeft, FTop, Value + FrameExtraWidth(), FHeight);
  FPlacement.KeepClientWidth();
}

void TForm::SetClientHeight(int Value) {
  SetBounds(FLeft, FTop, FWidth, Value + FrameExtraHeight());
  FPlacement.KeepClientHeight();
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
  if (FWindow == nullptr) return;
  FWindow->SetStyle(WindowStyle());
  FPlacement.FrameMayHaveChanged();
}

void TForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  if (FWindow != nullptr && FWindow->IsVisible()) FWindow->SetState(Value);
  FPlacement.FrameMayHaveChanged();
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
  const TRect frame = FPlacement.Frame();
  FWindow->SetMinimumSize(std::max(0, FConstraints.MinWidth - frame.Left - frame.Right),
                          std::max(0, FConstraints.MinHeight - frame.Top - frame.Bottom));
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect bounds = Bounds(ALeft, ATop, AWidth, AHeight);
  if (bounds == BoundsRect()) return;
  FPlacement.BoundsGiven(bounds);
  SyncWidgetGeometry();
}

void TForm::StoreBounds(const TRect& Bounds) {
  FLeft = Bounds.Left;
  FTop = Bounds.Top;
  FWidth = Bounds.Width();
  FHeight = Bounds.Height();
}

void TForm::SyncWidgetGeometry() { FPlacement.PutWindow(); }

void TForm::WMSize(TWMSize& Message) {
  FPlacement.WindowMoved();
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
  const bool wasVisible = FVisible;
  FPlacement.PlaceForShow(!wasVisible);
  FVisible = true;
  if (FWindowState == wsMaximized && !wasVisible)
    window->SetState(wsMaximized);
  else
    FPlacement.ShowWindow(!wasVisible);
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
    case WM_PAINT:
      TWinControl::WndProc(Message);
      FIdleWidgets.WindowPainted();
      break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(); break;
    case WM_DISPLAYCHANGE: FPlacement.DisplayChanged(); break;
    case WM_NCACTIVATE: WMNCActivate(static_cast<TWMNCActivate&>(Message)); break;
    case WM_COMMAND: WMCommand(static_cast<TWMCommand&>(Message)); break;
    case CM_DIALOGKEY: CMDialogKey(static_cast<TCMDialogKey&>(Message)); break;
    default: TWinControl::WndProc(Message); break;
  }
}

void TForm::WMWindowPosChanged() {
  const int width = FWidth, height = FHeight;
  FPlacement.WindowMoved();
  if (width == FWidth && height == FHeight) return;
  // A new frame changes the outer size alone, and controls may follow the outer size
  // (the board centres itself on it): they follow it as they follow the client size.
  for (TControl* c : std::vector<TControl*>(FControls)) c->AnchorToParentSize(ClientWidth(), ClientHeight());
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
