// The frame arithmetic: what an X window manager's frame extents say, the inner size
// inside a frame, and the outer size a window keeps when its frame turns out otherwise
// than the window manager had said.
#include <gtest/gtest.h>

#include "toolkit/FrameGeometry.h"

namespace {

struct Row {
  const char* Case;
  std::uint32_t Extents[4];  // left, right, top, bottom, as _NET_FRAME_EXTENTS gives them
  TSize Outer;
  TRect OldFrame;  // the frame the window was sized for
  TClientSizeGiven Given;
  TRect Frame;  // the frame the extents describe
  TSize Inner;
  TSize NewOuter;
};

// Frames as the window managers tried draw them: openbox's for every window, metacity's
// for a utility window (it says a normal window's frame when asked beforehand), none.
const TRect kNone{};
const TRect kOpenbox = Rect(1, 20, 1, 5);
const TRect kMetacitySaid = Rect(5, 42, 5, 5);

const Row kRows[] = {
    {"openbox, as said: nothing changes", {1, 1, 20, 5}, {194, 250}, kOpenbox, {false, false},
     kOpenbox, {192, 225}, {194, 250}},
    {"metacity's utility frame, outer sizes given: the outer size stays", {4, 4, 39, 4}, {194, 250},
     kMetacitySaid, {false, false}, Rect(4, 39, 4, 4), {186, 207}, {194, 250}},
    {"metacity's utility frame, client sizes given: the client size stays", {4, 4, 39, 4}, {243, 250},
     kMetacitySaid, {true, true}, Rect(4, 39, 4, 4), {235, 207}, {241, 246}},
    {"width an outer size, height a client size", {4, 4, 39, 4}, {194, 250}, kMetacitySaid, {false, true},
     Rect(4, 39, 4, 4), {186, 207}, {194, 246}},
    {"no frame said, client sizes given: the frame goes around them", {1, 1, 20, 5}, {192, 225}, kNone,
     {true, true}, kOpenbox, {190, 200}, {194, 250}},
    {"a frame wider than the window leaves the smallest window", {1, 1, 20, 5}, {1, 10}, kOpenbox, {false, false},
     kOpenbox, {1, 1}, {1, 10}},
    {"no frame at all", {0, 0, 0, 0}, {320, 240}, kNone, {false, false}, kNone, {320, 240}, {320, 240}},
};

TEST(FrameGeometryTest, ExtentsInnerSizesAndTheOuterSizeAWindowKeeps) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.Case);
    const TRect frame = FrameFromExtents(row.Extents[0], row.Extents[1], row.Extents[2], row.Extents[3]);
    EXPECT_EQ(frame, row.Frame);
    const TSize inner = InnerSize(row.Outer, frame);
    EXPECT_EQ(inner.cx, row.Inner.cx);
    EXPECT_EQ(inner.cy, row.Inner.cy);
    const TSize outer = OuterSizeForFrame(row.Outer, row.OldFrame, frame, row.Given);
    EXPECT_EQ(outer.cx, row.NewOuter.cx);
    EXPECT_EQ(outer.cy, row.NewOuter.cy);
  }
}

}  // namespace
