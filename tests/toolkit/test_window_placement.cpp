// The rules of where a window goes: kept inside an area with one correction per axis,
// and centred in an area.
#include <gtest/gtest.h>

#include "toolkit/WindowPlacement.h"

namespace {

TEST(WindowPlacementTest, KeptInsideCorrectsEachAxisOnce) {
  struct Row {
    const char* Case;
    TRect Window;
    TRect Area;
    TPoint Corner;
  };
  const TRect screen = Rect(0, 0, 800, 600);
  const Row rows[] = {
      {"inside: stays", Bounds(10, 20, 194, 141), screen, {10, 20}},
      {"touching the right and bottom edges: stays", Bounds(606, 459, 194, 141), screen, {606, 459}},
      {"before the left and top edges: moved to them", Bounds(-20, -5, 194, 141), screen, {0, 0}},
      {"past the right and bottom edges: moved back to end there", Bounds(700, 500, 194, 141), screen, {606, 459}},
      {"wider than the area, from inside: starts before it", Bounds(10, 10, 900, 141), screen, {-100, 10}},
      {"wider than the area, from before it: only moved to its start", Bounds(-10, 10, 900, 141), screen, {0, 10}},
      {"an area that does not start at 0", Bounds(1200, -30, 194, 141), Rect(1280, 0, 2560, 1024), {1280, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const TPoint corner = KeptInside(row.Window, row.Area);
    EXPECT_EQ(corner.x, row.Corner.x);
    EXPECT_EQ(corner.y, row.Corner.y);
  }
}

TEST(WindowPlacementTest, CentredInTruncatesHalfPixelsTowardZero) {
  struct Row {
    const char* Case;
    TSize Size;
    TRect Area;
    TPoint Corner;
  };
  const Row rows[] = {
      {"an even margin", {200, 100}, Rect(0, 0, 800, 600), {300, 250}},
      {"an odd margin: the half pixel goes right and down", {201, 101}, Rect(0, 0, 800, 600), {299, 249}},
      {"in an area that does not start at 0", {200, 100}, Rect(100, 50, 500, 250), {200, 100}},
      {"larger than the area by an odd amount", {105, 105}, Rect(0, 0, 100, 100), {-2, -2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const TPoint corner = CentredIn(row.Size, row.Area);
    EXPECT_EQ(corner.x, row.Corner.x);
    EXPECT_EQ(corner.y, row.Corner.y);
  }
}

}  // namespace
