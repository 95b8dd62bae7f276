// The window manager's floor under the hover figures: a bare Qt program that shows an
// empty tool window when the pointer enters a small widget, timed exactly as the
// program's hover to popup (bench/HoverTiming.h): first show of a new window, and shown
// again after being hidden. The window asks the window manager for what a popup asks:
// a tool window with a caption and a close box alone, kept on top, belonging to the
// main window. One window a group of the program, of its popup's client size at its
// popup's place (mapping a larger window costs the display more), given as arguments
//   key:width:height:left:top ...
// as bench/paint.cpp prints them; without arguments, the popups' as they are today.
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "HoverTiming.h"
#include "toolkit/qt/QtWindowStyle.h"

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
  HoverSpot(QWidget* Parent, QRect WindowPlace) : QWidget(Parent), FWindowPlace(WindowPlace) {}

  QWidget* Window() const { return FWindow; }

 protected:
  void enterEvent(QEnterEvent*) override {
    if (FWindow == nullptr) {
      FWindow = new ToolWindow(window());
      FWindow->resize(FWindowPlace.size());
      if (QtWindowHoldsItsSize(PopupStyle())) FWindow->setFixedSize(FWindowPlace.size());
      FWindow->move(FWindowPlace.topLeft());
      PrepareQtWindow(*FWindow, PopupStyle());
    }
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
  }

 private:
  QRect FWindowPlace;
  QWidget* FWindow = nullptr;
};

struct Group {
  std::string Key;
  QRect Place;  // client size, outer corner
};

// The groups given as key:width:height:left:top; the program's own without arguments.
std::vector<Group> GroupsOf(int argc, char** argv) {
  std::vector<Group> groups;
  for (int i = 1; i < argc; ++i) {
    const QStringList f = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
    if (f.size() != 5) continue;
    groups.push_back({f[0].toStdString(), QRect(f[3].toInt(), f[4].toInt(), f[1].toInt(), f[2].toInt())});
  }
  if (groups.empty())
    groups = {{"base", QRect(256, 286, 192, 225)}, {"irq", QRect(538, 369, 192, 347)}, {"load", QRect(759, 357, 233, 179)}};
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::printf("PAINT platform %s\n", QApplication::platformName().toUtf8().constData());

  // A spot a group in each round, as the program's three circles.
  const std::vector<Group> groups = GroupsOf(argc, argv);
  std::unique_ptr<QWidget> main;
  auto makeRound = [&] {
    main = std::make_unique<QWidget>();
    main->setWindowTitle(QStringLiteral("Floor"));
    main->setGeometry(0, 0, 1288, 1002);
    std::vector<bench::HoverTarget> targets;
    int x = 100;
    for (const Group& group : groups) {
      auto* spot = new HoverSpot(main.get(), group.Place);
      spot->setGeometry(x, 100, 48, 23);
      x += 100;
      auto show = [spot]() -> QWidget* {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(spot, &enter);
        return spot->Window();
      };
      auto hide = [spot] {
        spot->Window()->hide();
      };
      targets.push_back({group.Key, show, hide});
    }
    // Shown and come to rest, as the program's main window is before its first hover
    // (which waits the 100 ms for its help window).
    main->show();
    bench::PumpUntil([&] { return main->windowHandle() != nullptr && main->windowHandle()->isExposed(); },
                     std::chrono::milliseconds(2000));
    bench::ComeToRest(std::chrono::milliseconds(100));
    return targets;
  };
  bench::TimeHover("floor", 12, 6, makeRound, [&] { main.reset(); });
  return 0;
}
