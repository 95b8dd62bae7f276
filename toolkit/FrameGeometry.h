// The arithmetic of a window's frame: the borders and caption that the window manager
// puts around the window's inner rectangle. A frame is a TRect of its left, top, right
// and bottom widths.
#pragma once

#include <cstdint>

#include "toolkit/Types.h"

// The frame that an X window manager's _NET_FRAME_EXTENTS describes, whose four numbers
// come in the order left, right, top, bottom.
TRect FrameFromExtents(std::uint32_t Left, std::uint32_t Right, std::uint32_t Top, std::uint32_t Bottom);

// The inner size of a window whose outer size is Outer; never below 1 x 1, the smallest
// window there is.
TSize InnerSize(TSize Outer, const TRect& Frame);

// Which sizes of a window the program gave as client sizes, per axis; the others it
// gave as outer sizes.
struct TClientSizeGiven {
  bool Width = false;
  bool Height = false;
};

// The outer size of a window whose frame changes from Old to New (the window manager
// framed it otherwise than it had said it would): an axis whose client size the program
// gave keeps that client size and grows or shrinks with the frame; an axis whose outer
// size it gave keeps that outer size, the client area giving way.
TSize OuterSizeForFrame(TSize Outer, const TRect& Old, const TRect& New, TClientSizeGiven Given);
