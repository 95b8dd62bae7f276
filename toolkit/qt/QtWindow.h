// The platform window of one form: a main window around the form's client area, with
// the form's menu bar. It reports the window's moves, activation, close requests and
// unanswered Enter and Esc keys to the form as messages.
#pragma once

#include <QMainWindow>
#include <QObject>
#include <memory>
#include <vector>

#include "toolkit/Platform.h"
#include "toolkit/qt/QtLink.h"

class TQtWidget;

class TQtWindow : public QObject, public TQtLink, public TPlatformWindow {
 public:
  explicit TQtWindow(TMessageClient& Client);
  ~TQtWindow() override;

  QMainWindow* Window() const { return FWindow; }

  void DetachClient() override;
  TPlatformWidget& ClientArea() override;
  void SetTitle(const std::string& Title) override;
  void SetStyle(const TWindowStyle& Style) override;
  void SetMinimumSize(int Width, int Height) override;
  void Move(int Left, int Top) override;
  void Resize(int Width, int Height) override;
  TRect OuterRect() const override;
  TRect InnerRect() const override;
  TRect Frame() const override;
  int MenuBarHeight() const override;
  bool IsVisible() const override;
  TWindowState State() const override;
  void Show() override;
  void SetState(TWindowState State) override;
  void Hide() override;
  void BringToFront() override;
  void Activate() override;
  void SetMenuBar(const std::vector<TMenuEntry>& Entries) override;
  void SetMenuBarLater(const std::vector<TMenuEntry>& Entries) override;
  void SetMenuChecked(int Command, bool Checked) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QMainWindow* FWindow;
  std::unique_ptr<TQtWidget> FClientArea;
  // The entries waiting to become the menu bar from the message loop.
  std::vector<TMenuEntry> FPendingMenu;
  bool FMenuPending = false;
};
