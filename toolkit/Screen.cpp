/*
 * Answers monitor queries from the platform's list, or from a list fixed by tests, and reports the
 * cursor position. MonitorAt picks the monitor whose bounds lie at the smallest squared distance
 * from the point. LiesOnOneMonitor checks whether any single monitor contains the rectangle. Each
 * call fetches a fresh copy of the list.
 */
#include "toolkit/Screen.h"

#include <algorithm>
#include <utility>

namespace {
// While empty, the platform's monitors are used.
std::vector<TMonitor> gTestMonitors;

// How far P lies from R on one axis: 0 inside [First, End), else to the nearest pixel.
long long AxisDistance(int P, int First, int End) {
  if (P < First) return static_cast<long long>(First) - P;
  // Bounds are half-open, so the last pixel inside is End - 1: with End 100, P 105 lies 6 away.
  if (P >= End) return static_cast<long long>(P) - (End - 1);
  return 0;
}
}  // namespace

namespace Screen {
std::vector<TMonitor> Monitors() { return gTestMonitors.empty() ? Platform().Monitors() : gTestMonitors; }

TMonitor MonitorAt(TPoint P) {
  const std::vector<TMonitor> monitors = Monitors();
  const TMonitor* nearest = nullptr;
  long long best = 0;
  for (const TMonitor& m : monitors) {
    const long long dx = AxisDistance(P.x, m.Bounds.Left, m.Bounds.Right);
    const long long dy = AxisDistance(P.y, m.Bounds.Top, m.Bounds.Bottom);
    // Squaring in long long keeps large screen coordinates from overflowing.
    const long long distance = dx * dx + dy * dy;
    // The strict comparison keeps the first listed of two equally near monitors.
    if (nearest == nullptr || distance < best) {
      nearest = &m;
      best = distance;
    }
  }
  return nearest != nullptr ? *nearest : TMonitor{};
}

bool LiesOnOneMonitor(const TRect& R) {
  const std::vector<TMonitor> monitors = Monitors();
  return std::any_of(monitors.begin(), monitors.end(), [&R](const TMonitor& m) {
    return R.Left >= m.Bounds.Left && R.Top >= m.Bounds.Top && R.Right <= m.Bounds.Right && R.Bottom <= m.Bounds.Bottom;
  });
}

void SetMonitorsForTesting(std::vector<TMonitor> Monitors) { gTestMonitors = std::move(Monitors); }
}  // namespace Screen

bool GetCursorPos(TPoint& P) {
  P = Platform().CursorPos();
  // The platform call has no failure case here, so this always reports success.
  return true;
}
