// Top-level windows: the main window, popups and tool windows.
#pragma once

#include <string>
#include <vector>

#include "toolkit/IdleWidgets.h"
#include "toolkit/WinControl.h"
#include "toolkit/WindowPlacement.h"

class TMainMenu;
class TMenuItem;

enum TFormBorderStyle : std::uint8_t { bsSizeable, bsDialog, bsSingleFrame, bsToolWindow, bsSizeToolWin };
enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum TPosition : std::uint8_t { poDesigned, poDefault, poDefaultPosOnly, poScreenCenter, poMainFormCenter };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
};

// Left, Top, Width and Height of a form are its outer window rectangle on the screen,
// frame and caption included; the client area holds the child controls. The frame is
// the window manager's, known before the window is first shown as far as the window
// manager says what it will be; the form's placement (WindowPlacement.h) keeps the
// bounds and the window in step.
class TForm : public TWinControl {
  TK_CLASS_NAME(TForm)
 public:
  // Builds an empty form in code (no stored definition).
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  // Cuts the window off from the form as well as the client area.
  void BeforeDestruction() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  const TSizeConstraints& Constraints() const { return FConstraints; }
  void SetConstraints(const TSizeConstraints& Value);
  bool AutoScroll = false;

  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // Bounds in the normal (not maximised) state.
  TRect NormalBounds() const { return FPlacement.NormalBounds(); }
  // Where the client area lies on the screen.
  TPoint ClientOrigin() const override;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool Value) override;
  bool Showing() const override;
  // Shows the window, brings it to the front and activates it.
  void ShowForm();
  // Moves the window, once per axis, so that it lies on the monitor that holds At (a
  // point on the screen), or on the nearest one when none does.
  void KeepOnMonitorAt(TPoint At) { FPlacement.KeepOnMonitorAt(At); }
  // Asks OnClose; with the action left at hide the window is hidden.
  void Close();
  bool Active() const;
  // Whether the pointer is over the shown window, frame and caption included.
  bool PointerInside() const;
  void SetFocus() override;
  bool CanFocus() const override;
  // Gives the focus to a control of this form, activating the form when it is shown.
  void FocusControl(TWinControl* Control);
  TWinControl* ActiveControl() const { return FActiveControl; }

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // The window, made when the form is first shown or given a menu bar, or on first use.
  TPlatformWindow* Window();
  // The window if it has been made; never makes it.
  TPlatformWindow* WindowIfMade() const { return FWindow; }
  // The frame around the client area: window outer size less client size. Never waits
  // for the window manager.
  int FrameExtraWidth() const;
  int FrameExtraHeight() const;

  // Called by the application when this form becomes or stops being the active form.
  void Activated(bool Active);
  // Moves the form's focused control, raising OnExit and OnEnter on the controls that
  // the focus leaves and enters.
  void SetActiveControl(TWinControl* Control);
  void ForgetActiveControl() { FActiveControl = nullptr; }
  // Shows the menu's change in the menu bar: the whole bar, or one item's check mark.
  void MenuChanged();
  void MenuItemChecked(const TMenuItem& Item);

 protected:
  void WndProc(TMessage& Message) override;
  TPlatformWidget* CreateWidget() override;
  void SyncWidgetGeometry() override;
  void WMSize(TWMSize& Message) override;
  void ApplyWindowStyle();
  // What the window manager is asked for: the kind, staying on top, the owning window.
  TWindowStyle WindowStyle() const;
  void ApplyConstraints();

 private:
  // Enter and Esc that no control took: the default or cancel button answers them.
  void CMDialogKey(TCMDialogKey& Message);
  void WMCommand(TWMCommand& Message);
  void WMNCActivate(TWMNCActivate& Message);
  // The window moved or changed its size or frame on the screen.
  void WMWindowPosChanged();
  std::vector<TMenuEntry> MenuEntries() const;
  // The placement sets the bounds without the bookkeeping of SetBounds.
  void StoreBounds(const TRect& Bounds);

  std::string FCaption;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDefaultPosOnly;
  TWindowState FWindowState = wsNormal;
  TMainMenu* FMenu = nullptr;
  TSizeConstraints FConstraints;
  TPlatformWindow* FWindow = nullptr;
  TWindowPlacement FPlacement{*this};
  TIdleWidgetMaker FIdleWidgets{*this};
  TWinControl* FActiveControl = nullptr;
  friend class TMainMenu;
  friend class TWindowPlacement;
};
