// The platform window of one form: a main window around the form's client area, with
// the form's menu bar. It reports the window's moves, activation, close requests,
// unanswered Enter and Esc keys and the pointer's leaving it to the form as messages.
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

#include "toolkit/Platform.h"
#include "toolkit/qt/QtLink.h"

class TQtWidget;

// Whether a window can be painted and given its native window before it is shown: on X
// and the offscreen platform, not on Wayland, where a window gets its surface and its
// size from the compositor once it is configured.
bool WindowsReadyBeforeShown();

class TQtWindow : public QObject, public TQtLink, public TPlatformWindow {
 public:
  explicit TQtWindow(TMessageClient& Client);
  ~TQtWindow() override;

  QMainWindow* Window() const { return FWindow; }

  void DetachClient() override;
  // The window and its client area report to Client from now on (a window made ahead
  // of its form).
  void BindClient(TMessageClient& Client);
  // Makes the native window, of the given flags, and a backing store of Size while the
  // window is hidden, so that its first show waits for neither.
  void MakeNativeAhead(Qt::WindowFlags Flags, const QSize& Size);
  // The window flags last asked for.
  Qt::WindowFlags Flags() const { return FFlags; }
  TPlatformWidget& ClientArea() override;
  void SetTitle(const std::string& Title) override;
  void SetStyle(const TWindowStyle& Style) override;
  void SetMinimumSize(int Width, int Height) override;
  void Move(int Left, int Top) override;
  void Resize(int Width, int Height) override;
  TRect OuterRect() const override;
  TRect InnerRect() const override;
  TRect AskFrame() const override;
  int MenuBarHeight() const override;
  bool IsVisible() const override;
  TWindowState State() const override;
  void Show() override;
  void SetState(TWindowState State) override;
  void Hide() override;
  void BringToFront() override;
  void Activate() override;
  bool ContainsPointer() const override;
  void SetMenuBar(const std::vector<TMenuEntry>& Entries) override;
  void SetMenuBarLater(const std::vector<TMenuEntry>& Entries) override;
  void SetMenuChecked(int Command, bool Checked) override;
  // The window manager changed the frame around the window: the outer rectangle moved.
  void FrameChanged() const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Tells the window manager what the window is, just before it is shown.
  void Prepare();
  void SetFlags(Qt::WindowFlags Flags);
  // The frame around the shown window as it stands; none until the window manager framed it.
  TRect ShownFrame() const;
  // The window's rectangle on the screen with that frame.
  QRect OuterGeometry() const;
  // Whether the window is shown and the window manager has not put its frame around it yet.
  bool AwaitingFrame() const;
  // The pointer left the window's inner rectangle: while it is over the frame, which
  // belongs to the window manager and reports nothing to the program, its position is
  // watched until it leaves the outer rectangle or comes back in.
  void WatchFrame();
  void FrameWatchTick();
  // The minimum size, and for a window that holds its size (QtWindowHoldsItsSize) that
  // size, at least the minimum.
  void ApplySizeLimits(const QSize& Size);

  QMainWindow* FWindow;
  TWindowStyle FStyle;
  // A made native window loses what the program told the window manager about it when
  // its flags change before its first show: they change only when they differ.
  Qt::WindowFlags FFlags;
  QSize FMinimumSize{0, 0};
  QTimer FFrameWatch;
  // Where positions on the screen are unknown: whether the pointer is over the window,
  // as the window system last reported it.
  bool FPointerOver = false;
  // Shown in this turn of the message loop, before the loop took in what the window
  // manager did with it.
  bool FJustShown = false;
  std::unique_ptr<TQtWidget> FClientArea;
  QWidget* FClientWidget = nullptr;  // the client area's widget, while it lives
  // The entries waiting to become the menu bar from the message loop.
  std::vector<TMenuEntry> FPendingMenu;
  bool FMenuPending = false;
};
