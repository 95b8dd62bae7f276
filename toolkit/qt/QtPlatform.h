// The platform on Qt Widgets: the application and its message loop, widgets and
// windows, timers, the screen and the mouse, text, pictures and message boxes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QObject>
#include <map>
#include <memory>

#include "toolkit/Platform.h"

class TQtSpareWindow;

// Platform() hands out one static instance; Initialize must run before timers start or spare
// windows are kept, and before that StartTimer returns 0 and CreateWindow always makes a new
// window.
class TQtPlatform : public TPlatform {
 public:
  TQtPlatform();
  ~TQtPlatform() override;

  // Makes the QApplication only when none exists yet, and only then owns it; it then sets up the
  // focus, timers, display, spare window, frame and accessibility hooks.
  void Initialize(int& Argc, char** Argv) override;
  // Frees the helpers before the application they hang on, and deletes the application only if
  // Initialize made it.
  void Finalize() override;
  void Run() override;
  void ProcessMessages() override;
  void Quit() override;
  std::string ApplicationName() const override;
  void SetIcon(const std::string& ResourcePath) override;
  void SetDesktopFileName(const std::string& Name) override;

  std::unique_ptr<TPlatformWidget> CreateWidget(TWidgetKind Kind, TMessageClient& Client) override;
  std::unique_ptr<TPlatformWindow> CreateWindow(TMessageClient& Client, const TWindowStyle& Style) override;
  void MakeWindowsAhead() override;
  void ChainFocus(const std::vector<TPlatformWidget*>& Widgets) override;

  // Returns Qt's timer number, which StopTimer takes; 0 when no timer could be started.
  int StartTimer(TMessageClient& Client, std::uintptr_t Id, unsigned Period) override;
  void StopTimer(int Timer) override;

  // The primary screen comes first; the list is empty when there is no primary screen.
  std::vector<TMonitor> Monitors() const override;
  bool WindowFrameKnown(const TWindowStyle& Style, TRect& Frame) override;
  TPoint CursorPos() const override;

  TSize TextExtent(const TFont& Font, const std::string& Text) const override;
  void DrawText(const TSurface& Surface, const TRect& Clip, TPoint At, const TFont& Font,
                const std::string& Text) const override;

  bool ReadFile(const std::string& Path, std::vector<std::uint8_t>& Bytes) const override;
  bool DecodeBmp(const std::vector<std::uint8_t>& Bytes, TPixelBuffer& Pixels) const override;

  // Returns the mr answer of the button pressed, or mrCancel when the box closes without one.
  int ShowMessageBox(const TMessageBoxRequest& Request) override;

  bool AccessibilityActive() const override;
  void AccessibleChanged(TAccessible& Object, const TAccessibleChange& Change) override;
  void AccessibleGone(TAccessible& Object) override;

 private:
  class TTimers;
  class TDisplayWatch;
  std::unique_ptr<TTimers> FTimers;
  std::unique_ptr<TDisplayWatch> FDisplayWatch;
  std::unique_ptr<TQtSpareWindow> FSpareWindow;
  std::unique_ptr<QAbstractNativeEventFilter> FFrameWatch;
  QMetaObject::Connection FFocusWatch;
  bool FOwnsApplication = false;
};
