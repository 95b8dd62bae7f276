// Rounding halves to the even neighbour, whatever the processor's rounding mode.
#include <gtest/gtest.h>

#include <cfenv>

#include "toolkit/Rounding.h"

namespace {

// Leaves the processor in a rounding mode for as long as it lives.
class TRoundingMode {
 public:
  explicit TRoundingMode(int Mode) : FSaved(std::fegetround()) { std::fesetround(Mode); }
  ~TRoundingMode() { std::fesetround(FSaved); }

 private:
  int FSaved;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInEveryRoundingMode) {
  struct Case {
    double Value;
    int Rounded;
  };
  const Case cases[] = {
      {0.0, 0},   {0.49999999999999994, 0}, {0.5, 0},   {1.5, 2},    {2.5, 2},   {4.5, 4},    {5.5, 6},
      {2.4, 2},   {2.6, 3},                 {-0.5, 0},  {-1.5, -2},  {-2.5, -2}, {-2.4, -2},  {-2.6, -3},
      {191.5, 192}, {192.5, 192},           {34 / 3.5, 10}, {18 / 4.0, 4}, {22 / 4.0, 6}, {1e9 + 0.5, 1000000000},
  };
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const TRoundingMode scope(mode);
    for (const Case& c : cases) {
      // Read at run time, so that nothing is rounded while compiling.
      volatile double value = c.Value;
      EXPECT_EQ(RoundHalfEven(value), c.Rounded) << c.Value << " in mode " << mode;
    }
  }
}

}  // namespace
