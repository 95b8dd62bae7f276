// How the benchmarks time and report: medians of many runs, and the hover-to-window
// timing that the program's popups and the window manager's floor share, so that the
// two are measured the same way and their ratio is fair.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double UsBetween(Clock::time_point From, Clock::time_point To) {
  return std::chrono::duration<double, std::micro>(To - From).count();
}

struct Figure {
  double Median = 0.0;
  double Min = 0.0;
  size_t Runs = 0;
};

inline Figure Summarise(std::vector<double> Samples) {
  Figure f;
  f.Runs = Samples.size();
  if (Samples.empty()) return f;
  std::sort(Samples.begin(), Samples.end());
  const size_t n = Samples.size();
  f.Median = n % 2 == 1 ? Samples[n / 2] : (Samples[n / 2 - 1] + Samples[n / 2]) / 2.0;
  f.Min = Samples.front();
  return f;
}

// One line for scripts/bench.sh:  PAINT key median_us=... min_us=... runs=...
inline void Print(const std::string& Key, const Figure& F) {
  std::printf("PAINT %s median_us=%.1f min_us=%.1f runs=%zu\n", Key.c_str(), F.Median, F.Min, F.Runs);
  std::fflush(stdout);
}

// Runs the event loop until Done() holds or Limit has passed; false on timeout.
inline bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit) {
  const Clock::time_point end = Clock::now() + Limit;
  while (!Done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs the event loop for a while: what hiding a window sets off in the window manager
// and the program (focus moving on, uncovered windows drawn again) is over long before
// a person's next hover, and must not be counted in it.
inline void ComeToRest(std::chrono::milliseconds For = std::chrono::milliseconds(50)) {
  PumpUntil([] { return false; }, For);
}

// Notes which top-level windows came on the screen since it was last cleared: a window
// is exposed once the display maps it, and whatever of it was not painted yet is painted
// and sent to the display while the exposure is handled, so a window noted here, once
// the event loop returns, shows its content.
class PaintSpy : public QObject {
 public:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Expose && Watched->isWindowType() && static_cast<QWindow*>(Watched)->isExposed())
      FExposed.insert(static_cast<QWindow*>(Watched));
    return false;
  }
  void Clear() { FExposed.clear(); }
  bool Painted(QWidget* Window) const { return FExposed.count(Window->windowHandle()) != 0; }

 private:
  std::set<QWindow*> FExposed;
};

// Two benchmarks can take turns round by round, so that a program and its floor are
// measured at nearly the same moment on a shared machine: before each round a
// benchmark waits for a byte on the pipe named by BENCH_TURN_WAIT, and after it writes
// one to the pipe named by BENCH_TURN_GIVE (scripts/bench.sh makes the pipes). Without
// those names every round goes at once.
class Turns {
 public:
  Turns() : FWait(OpenPipe("BENCH_TURN_WAIT")), FGive(OpenPipe("BENCH_TURN_GIVE")) {}
  ~Turns() {
    if (FWait >= 0) close(FWait);
    if (FGive >= 0) close(FGive);
  }
  Turns(const Turns&) = delete;
  Turns& operator=(const Turns&) = delete;

  void Take() const {
    char token = 0;
    if (FWait >= 0)
      while (read(FWait, &token, 1) < 0 && errno == EINTR) {
      }
  }
  void Give() const {
    const char token = 't';
    if (FGive >= 0)
      while (write(FGive, &token, 1) < 0 && errno == EINTR) {
      }
  }

 private:
  // Opened for reading and writing, which does not wait for the other side to open it.
  static int OpenPipe(const char* Variable) {
    const char* path = std::getenv(Variable);
    return path != nullptr && *path != '\0' ? open(path, O_RDWR) : -1;
  }
  int FWait, FGive;
};

// One window that a hover shows. Show delivers the pointer's arrival, which makes the
// window appear (built on the first call), and returns that top-level window, or null
// when none appeared; Hide puts it away again.
struct HoverTarget {
  std::string Key;
  std::function<QWidget*()> Show;
  std::function<void()> Hide;
};

// Times hover to window shown and painted. Each of Rounds rounds gets fresh targets from
// MakeRound and gives them back to EndRound; each target is timed once when it first
// shows and then Again times after being hidden. Prints <Prefix>_cold (the process's
// first window, one sample), and <Prefix>_first_<key> and <Prefix>_again_<key>.
inline void TimeHover(const std::string& Prefix, int Rounds, int Again,
                      const std::function<std::vector<HoverTarget>()>& MakeRound,
                      const std::function<void()>& EndRound) {
  // The pointer rests in the screen's bottom-right corner, under no window: a person's
  // pointer is on the circle, not under the window that opens, and a window appearing
  // under it would add the other windows' leave handling to the figure.
  if (QScreen* screen = QGuiApplication::primaryScreen()) QCursor::setPos(screen->geometry().bottomRight());
  ComeToRest();
  PaintSpy spy;
  qApp->installEventFilter(&spy);
  std::vector<std::pair<std::string, std::vector<double>>> first, again;  // in order of keys met
  auto samplesOf = [](std::vector<std::pair<std::string, std::vector<double>>>& Table, const std::string& Key) {
    for (auto& entry : Table)
      if (entry.first == Key) return &entry.second;
    Table.emplace_back(Key, std::vector<double>());
    return &Table.back().second;
  };
  double cold = -1.0;
  int timeouts = 0;

  // Microseconds from the pointer's arrival to the window painted; negative when no
  // window appeared.
  auto showAndTime = [&](HoverTarget& Target) -> double {
    spy.Clear();
    const Clock::time_point t0 = Clock::now();
    QWidget* window = Target.Show();
    if (window == nullptr) return -1.0;
    if (!PumpUntil([&] { return spy.Painted(window); }, std::chrono::milliseconds(3000))) ++timeouts;
    return UsBetween(t0, Clock::now());
  };

  const Turns turns;
  for (int round = 0; round < Rounds; ++round) {
    turns.Take();
    std::vector<HoverTarget> targets = MakeRound();
    for (HoverTarget& target : targets) {
      const double shown = showAndTime(target);
      if (shown < 0) continue;
      if (cold < 0) cold = shown;
      samplesOf(first, target.Key)->push_back(shown);
      Settle();
      target.Hide();
      ComeToRest();
      for (int i = 0; i < Again; ++i) {
        samplesOf(again, target.Key)->push_back(showAndTime(target));
        Settle();
        target.Hide();
        ComeToRest();
      }
    }
    EndRound();
    Settle();
    turns.Give();
  }
  qApp->removeEventFilter(&spy);
  if (cold >= 0) Print(Prefix + "_cold", Figure{cold, cold, 1});
  for (size_t i = 0; i < first.size(); ++i) {
    Print(Prefix + "_first_" + first[i].first, Summarise(first[i].second));
    Print(Prefix + "_again_" + first[i].first, Summarise(*samplesOf(again, first[i].first)));
  }
  if (timeouts > 0) std::printf("PAINT note: %d window(s) were not painted within 3 s\n", timeouts);
}

}  // namespace bench
