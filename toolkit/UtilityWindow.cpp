/*
 * Hidden windows behind the HWND handles. AllocateHWnd makes one around a message method, and
 * DeallocateHWnd frees it, which stops its remaining platform timers. The free SetTimer, KillTimer
 * and TimerActive functions check for a null handle and then forward to the window. Each window
 * maps the caller's timer ids to the platform's timers, and the platform's messages reach the
 * method through GuardedCall.
 */
#include "toolkit/UtilityWindow.h"

#include <map>
#include <utility>

#include "toolkit/Application.h"
#include "toolkit/Platform.h"

// A hidden window: it takes the platform's timer ticks and hands each to its method.
class TUtilityWindow final : private TMessageClient {
 public:
  explicit TUtilityWindow(TWndMethod AMethod) : FMethod(std::move(AMethod)) {}
  ~TUtilityWindow() {
    for (const auto& timer : FTimers) Platform().StopTimer(timer.second);
  }

  bool SetTimer(std::uintptr_t Id, unsigned Period) {
    // Restarting an id stops its old platform timer first, so one id never holds two timers. If
    // the new start fails, the id is left with none.
    KillTimer(Id);
    const int timer = Platform().StartTimer(*this, Id, Period);
    if (timer == 0) return false;
    FTimers[Id] = timer;
    return true;
  }

  bool KillTimer(std::uintptr_t Id) {
    auto it = FTimers.find(Id);
    if (it == FTimers.end()) return false;
    Platform().StopTimer(it->second);
    FTimers.erase(it);
    return true;
  }

  bool TimerActive(std::uintptr_t Id) const { return FTimers.count(Id) != 0; }

 private:
  void PlatformMessage(TMessage& Message) override {
    GuardedCall(nullptr, [&] { FMethod(Message); });
  }

  TWndMethod FMethod;
  std::map<std::uintptr_t, int> FTimers;  // our timer id -> the platform's timer
};

namespace {
bool gTimersFail = false;
}

HWND AllocateHWnd(TWndMethod Method) { return new TUtilityWindow(std::move(Method)); }

void DeallocateHWnd(HWND Wnd) { delete Wnd; }

bool SetTimer(HWND Wnd, std::uintptr_t Id, unsigned Period) {
  if (Wnd == nullptr || gTimersFail) return false;
  return Wnd->SetTimer(Id, Period);
}

bool KillTimer(HWND Wnd, std::uintptr_t Id) { return Wnd != nullptr && Wnd->KillTimer(Id); }

bool TimerActive(HWND Wnd, std::uintptr_t Id) { return Wnd != nullptr && Wnd->TimerActive(Id); }

std::intptr_t DefWindowProc(HWND, TMessage& Message) {
  Message.Result = 0;
  return 0;
}

void SetTimersFailForTesting(bool Fail) { gTimersFail = Fail; }
