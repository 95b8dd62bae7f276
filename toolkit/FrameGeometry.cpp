/*
 * Converts the frame extents a window manager reports into a frame rectangle, and works out inner
 * and outer window sizes from a frame, one axis at a time.
 */
#include "toolkit/FrameGeometry.h"

#include <algorithm>

TRect FrameFromExtents(std::uint32_t Left, std::uint32_t Right, std::uint32_t Top, std::uint32_t Bottom) {
  // The extents arrive as left, right, top, bottom but the frame rectangle holds them as left,
  // top, right, bottom.
  return Rect(static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right), static_cast<int>(Bottom));
}

TSize InnerSize(TSize Outer, const TRect& Frame) {
  return TSize{std::max(1, Outer.cx - Frame.Left - Frame.Right), std::max(1, Outer.cy - Frame.Top - Frame.Bottom)};
}

TSize OuterSizeForFrame(TSize Outer, const TRect& Old, const TRect& New, TClientSizeGiven Given) {
  TSize result = Outer;
  // For example, when a given client width meets a frame whose sides grow from 1+1 to 4+4, an
  // outer width of 800 becomes 806.
  if (Given.Width) result.cx += (New.Left + New.Right) - (Old.Left + Old.Right);
  if (Given.Height) result.cy += (New.Top + New.Bottom) - (Old.Top + Old.Bottom);
  return result;
}
