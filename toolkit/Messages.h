// Message numbers, grouped, and the typed record each message travels in. A control
// dispatches a message by its number (WndProc); the handler of that number reads the
// record that the number stands for.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "toolkit/DeviceMap.h"
#include "toolkit/Types.h"

class TAccessible;
class TControl;
struct TSurface;

// Window messages: what happens to a window or widget on the screen.
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_GETOBJECT = 0x003D;
constexpr std::uint32_t WM_WINDOWPOSCHANGED = 0x0047;
// The desktop's monitors changed: one came, went, or changed its size or place.
constexpr std::uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;
// The first number of the program's own messages.
constexpr std::uint32_t WM_USER = 0x0400;

// Toolkit notices.
constexpr std::uint32_t CM_BASE = 0xB000;
constexpr std::uint32_t CM_DIALOGKEY = CM_BASE + 5;
constexpr std::uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr std::uint32_t CM_MOUSELEAVE = CM_BASE + 20;

// What a standard control's widget reports of the user's doing.
constexpr std::uint32_t CN_BASE = 0xBC00;
constexpr std::uint32_t CN_CLICKED = CN_BASE + 1;
constexpr std::uint32_t CN_TEXTCHANGED = CN_BASE + 2;
constexpr std::uint32_t CN_ITEMCHOSEN = CN_BASE + 3;

// Key codes of the keys a form answers itself.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;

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

// WM_GETOBJECT: the platform asks the control for its accessible object.
struct TWMGetObject : TMessage {
  TWMGetObject() : TMessage(WM_GETOBJECT) {}
  TAccessible* Object = nullptr;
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

// WM_PAINT: paint Damaged (in the control's logical coordinates) onto Surface, whose
// pixels are device pixels; Map tells where the control's logical pixels land on it.
// At a scale of 1 the control's (0, 0) simply lies at Origin.
struct TWMPaint : TMessage {
  TWMPaint(const TSurface& ASurface, const TRect& ADamaged, TPoint AOrigin)
      : TMessage(WM_PAINT), Surface(&ASurface), Damaged(ADamaged), Map{AOrigin, TPoint{}, 1.0} {}
  TWMPaint(const TSurface& ASurface, const TRect& ADamaged, const TDeviceMap& AMap)
      : TMessage(WM_PAINT), Surface(&ASurface), Damaged(ADamaged), Map(AMap) {}
  const TSurface* Surface;
  TRect Damaged;
  TDeviceMap Map;
};

// WM_SIZE: the new client size.
struct TWMSize : TMessage {
  TWMSize(int AWidth, int AHeight) : TMessage(WM_SIZE), Width(AWidth), Height(AHeight) {}
  int Width;
  int Height;
};

// WM_NCACTIVATE: the window system made the window active or took that away.
struct TWMNCActivate : TMessage {
  explicit TWMNCActivate(bool AActive) : TMessage(WM_NCACTIVATE), Active(AActive) {}
  bool Active;
};

// WM_CHAR: a typed character before the control takes it; the handler may change it,
// and 0 swallows it.
struct TWMChar : TMessage {
  explicit TWMChar(char ACharCode) : TMessage(WM_CHAR), CharCode(ACharCode) {}
  char CharCode;
};

// WM_COMMAND: the menu item of that command number was picked.
struct TWMCommand : TMessage {
  explicit TWMCommand(int AItemID) : TMessage(WM_COMMAND), ItemID(AItemID) {}
  int ItemID;
};

// CM_DIALOGKEY: a key that no control took (VK_RETURN or VK_ESCAPE). Result is 1 when
// the form answered it.
struct TCMDialogKey : TMessage {
  explicit TCMDialogKey(int ACharCode) : TMessage(CM_DIALOGKEY), CharCode(ACharCode) {}
  int CharCode;
};

// CN_TEXTCHANGED: the user changed the text of the control's widget.
struct TCNTextChanged : TMessage {
  explicit TCNTextChanged(std::string AText) : TMessage(CN_TEXTCHANGED), Text(std::move(AText)) {}
  std::string Text;
};

// CN_ITEMCHOSEN: the user chose the entry of that index from the control's list.
struct TCNItemChosen : TMessage {
  explicit TCNItemChosen(int AIndex) : TMessage(CN_ITEMCHOSEN), Index(AIndex) {}
  int Index;
};
