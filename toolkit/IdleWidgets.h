// Makes a window's hidden widgets while the program is idle after the window's first
// paint, so that showing them later costs only the show.
#pragma once

#include <cstdint>

#include "toolkit/Platform.h"

class TWinControl;

// A hidden windowed child gets no widget until it is first shown (see
// TWinControl::Handle). Once the window has been painted, this makes the widgets of its
// hidden windowed children while nothing else waits: one child a turn of the event
// loop, so that no turn is held for long, and then it stops, leaving no timer behind,
// and has the platform make windows ahead for the forms still to come.
// Not while a screen reader listens (see WindowPainted).
class TIdleWidgetMaker final : private TMessageClient {
 public:
  explicit TIdleWidgetMaker(TWinControl& Window) : FWindow(Window) {}
  ~TIdleWidgetMaker() { Stop(); }
  TIdleWidgetMaker(const TIdleWidgetMaker&) = delete;
  TIdleWidgetMaker& operator=(const TIdleWidgetMaker&) = delete;

  // Called after each paint of the window: the first one starts the work.
  void WindowPainted();
  void Stop();

 private:
  void PlatformMessage(TMessage& Message) override;
  // Makes the widgets of the next hidden child that has none; false when none is left.
  bool MakeNext();

  TWinControl& FWindow;
  int FTimer = 0;
  bool FStarted = false;
};
