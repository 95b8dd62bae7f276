#include "toolkit/IdleWidgets.h"

#include "toolkit/Application.h"
#include "toolkit/Messages.h"
#include "toolkit/WinControl.h"

namespace {
// A timer of no period ticks when the event loop has nothing else to do.
constexpr std::uintptr_t kIdleTimerId = 1;
constexpr unsigned kWhenIdle = 0;
}  // namespace

void TIdleWidgetMaker::WindowPainted() {
  if (FStarted) return;
  FStarted = true;
  // A screen reader takes controls whose widgets were made in one window and shown in
  // another for the first window's: with one listening, widgets wait for their show.
  if (Platform().AccessibilityActive()) return;
  FTimer = Platform().StartTimer(*this, kIdleTimerId, kWhenIdle);
}

void TIdleWidgetMaker::Stop() {
  if (FTimer != 0) Platform().StopTimer(FTimer);
  FTimer = 0;
}

void TIdleWidgetMaker::PlatformMessage(TMessage& Message) {
  if (Message.Msg != WM_TIMER) return;
  GuardedCall(nullptr, [this] {
    if (MakeNext()) return;
    Stop();
    Platform().MakeWindowsAhead();
  });
}

bool TIdleWidgetMaker::MakeNext() {
  if (!FWindow.HandleAllocated()) return false;
  for (int i = 0; i < FWindow.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(FWindow.Controls(i));
    if (child == nullptr || child->Visible() || child->HandleAllocated()) continue;
    child->Handle();
    return true;
  }
  return false;
}
