// Message numbers, grouped, and the typed record each message travels in. A control
// dispatches a message by its number (WndProc); the handler of that number reads the
// record that the number stands for.
#pragma once

#include <cstdint>

class TControl;

// Window messages.
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
// The first number of the program's own messages.
constexpr std::uint32_t WM_USER = 0x0400;

// Toolkit notices.
constexpr std::uint32_t CM_BASE = 0xB000;
constexpr std::uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr std::uint32_t CM_MOUSELEAVE = CM_BASE + 20;

// Every message: its number, and the result its handler leaves. A message without
// parameters travels as this record alone.
struct TMessage {
  explicit TMessage(std::uint32_t AMsg) : Msg(AMsg) {}
  std::uint32_t Msg;
  std::intptr_t Result = 0;
};

// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE: the mouse position in the client
// coordinates of the control that receives the message.
struct TWMMouse : TMessage {
  TWMMouse(std::uint32_t AMsg, int X, int Y) : TMessage(AMsg), XPos(X), YPos(Y) {}
  int XPos;
  int YPos;
};

// WM_ACTIVATE: whether the window became active, and how.
enum TActivation : std::uint8_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
struct TWMActivate : TMessage {
  explicit TWMActivate(TActivation AActive) : TMessage(WM_ACTIVATE), Active(AActive) {}
  TActivation Active;
};

// WM_TIMER: the number the timer was started with.
struct TWMTimer : TMessage {
  explicit TWMTimer(std::uintptr_t ATimerID) : TMessage(WM_TIMER), TimerID(ATimerID) {}
  std::uintptr_t TimerID;
};

// Whose mouse notice it is (the notice's first parameter): the receiver's own (0), or
// one that a linked control relayed to it (1).
enum TNoticeSource : std::uint8_t { nsOwn = 0, nsRelayed = 1 };

// CM_MOUSEENTER and CM_MOUSELEAVE. A control passes its own notice on to its parent,
// naming itself as Child; a notice about the receiver itself has no Child.
struct TCMMouseNotice : TMessage {
  TCMMouseNotice(std::uint32_t AMsg, TNoticeSource ASource, TControl* AChild)
      : TMessage(AMsg), Source(ASource), Child(AChild) {}
  TNoticeSource Source;
  TControl* Child;
};
struct TCMMouseEnter : TCMMouseNotice {
  explicit TCMMouseEnter(TNoticeSource ASource = nsOwn, TControl* AChild = nullptr)
      : TCMMouseNotice(CM_MOUSEENTER, ASource, AChild) {}
};
struct TCMMouseLeave : TCMMouseNotice {
  explicit TCMMouseLeave(TNoticeSource ASource = nsOwn, TControl* AChild = nullptr)
      : TCMMouseNotice(CM_MOUSELEAVE, ASource, AChild) {}
};
