// Where the pointer is, as far as the window system says. X gives its position on the
// screen at any time. Wayland gives no position on the screen, only whether the pointer
// is over one of the program's windows, and reports its leaving one window before its
// entering the next.
#pragma once

// Whether the pointer's position on the screen is known.
bool PointerPositionsKnown();

// Tests run the program as on a window system that gives no positions (false), or as
// the window system it runs on does again (true).
void SetPointerPositionsKnownForTesting(bool Known);
