#include "toolkit/qt/QtSpareWindow.h"

#include "toolkit/qt/QtWindow.h"
#include "toolkit/qt/QtWindowStyle.h"

namespace {

// The size a spare is made at: that of a small window such as a popup. Its backing
// store keeps its memory for a window from half its area up to its area.
constexpr int kSpareWidth = 200;
constexpr int kSpareHeight = 360;

// How long after a window is asked for the next spare is made: after the show that
// asked. The first spare waits as long.
constexpr int kRemakeDelayMs = 250;

// What a spare reports to before a form takes it: nothing listens.
class TNoClient final : public TMessageClient {
 public:
  void PlatformMessage(TMessage&) override {}
};

TNoClient& NoClient() {
  static TNoClient client;
  return client;
}

}  // namespace

TQtSpareWindow::TQtSpareWindow() {
  FRemake.setSingleShot(true);
  FRemake.setInterval(kRemakeDelayMs);
  QObject::connect(&FRemake, &QTimer::timeout, this, [this] { Make(); });
}

TQtSpareWindow::~TQtSpareWindow() = default;

void TQtSpareWindow::Keep() {
  if (FKept || !WindowsReadyBeforeShown()) return;
  FKept = true;
  // Not at once: the start of the window whose idle work has just ended may not be over
  // (on a busy display its exposure can still be on its way).
  FRemake.start();
}

std::unique_ptr<TQtWindow> TQtSpareWindow::Take(TMessageClient& Client, const TWindowStyle& Style) {
  FAskedFlags = QtWindowFlags(Style);
  if (FKept) FRemake.start();
  // A spare of other flags waits to be replaced: freeing it now would cost this show.
  if (FSpare == nullptr || FSpare->Flags() != *FAskedFlags) return nullptr;
  std::unique_ptr<TQtWindow> window = std::move(FSpare);
  window->BindClient(Client);
  return window;
}

void TQtSpareWindow::Make() {
  if (!FKept || !FAskedFlags || (FSpare != nullptr && FSpare->Flags() == *FAskedFlags)) return;
  FSpare = std::make_unique<TQtWindow>(NoClient());
  FSpare->MakeNativeAhead(*FAskedFlags, QSize(kSpareWidth, kSpareHeight));
}
