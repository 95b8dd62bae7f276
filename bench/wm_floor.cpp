// The window manager's floor under the hover figures: a bare Qt program that shows a
// 194 x 225 tool window when the pointer enters a small widget, timed exactly as the
// program's hover to popup (bench/HoverTiming.h): first show of a new window, and shown
// again after being hidden. The window asks the window manager for what a popup asks:
// a tool window with a caption and a close box alone, kept on top, belonging to the
// main window, at a given place.
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <vector>

#include "HoverTiming.h"
#include "toolkit/qt/QtWindowStyle.h"
#include "toolkit/qt/XWindowManager.h"

namespace {

// A popup's style: a tool window kept on top (its owner is given as the widget's parent).
TWindowStyle PopupStyle() {
  TWindowStyle style;
  style.Kind = TWindowKind::Tool;
  style.StayOnTop = true;
  return style;
}

// The tool window, which belongs to Owner: paints itself in one colour.
class ToolWindow : public QWidget {
 public:
  explicit ToolWindow(QWidget* Owner)
      : QWidget(Owner, QtWindowFlags(PopupStyle())) {
    setWindowTitle(QStringLiteral("Tool"));
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().window()); }
};

// The small widget: the pointer's arrival shows its tool window, made on the first one.
class HoverSpot : public QWidget {
 public:
  HoverSpot(QWidget* Parent, QPoint WindowAt) : QWidget(Parent), FWindowAt(WindowAt) {}

  QWidget* Window() const { return FWindow; }

 protected:
  void enterEvent(QEnterEvent*) override {
    if (FWindow == nullptr) {
      FWindow = new ToolWindow(window());
      FWindow->resize(194, 225);
      FWindow->move(FWindowAt);
      FWindow->winId();
      XWindowManager::AskCloseBoxOnly(*FWindow);
    }
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
  }

 private:
  QPoint FWindowAt;
  QWidget* FWindow = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::printf("PAINT platform %s\n", QApplication::platformName().toUtf8().constData());

  // Three spots a round, as the program has three groups, each opening its window
  // where one of the program's popups opens.
  const QPoint windowsAt[] = {{252, 297}, {534, 380}, {755, 368}};
  std::unique_ptr<QWidget> main;
  auto makeRound = [&] {
    main = std::make_unique<QWidget>();
    main->setWindowTitle(QStringLiteral("Floor"));
    main->setGeometry(0, 0, 1288, 1002);
    std::vector<bench::HoverTarget> targets;
    int x = 100;
    for (const QPoint& at : windowsAt) {
      auto* spot = new HoverSpot(main.get(), at);
      spot->setGeometry(x, 100, 48, 23);
      x += 100;
      auto show = [spot]() -> QWidget* {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(spot, &enter);
        return spot->Window();
      };
      auto hide = [spot] {
        spot->Window()->hide();
        bench::Settle();
      };
      targets.push_back({"tool", show, hide});
    }
    main->show();
    bench::PumpUntil([&] { return main->isVisible(); }, std::chrono::milliseconds(2000));
    bench::Settle();
    return targets;
  };
  bench::TimeHover("floor", 12, 6, makeRound, [&] { main.reset(); });
  return 0;
}
