// Paint and popup micro-benchmarks. Each figure is the median of many timed runs, in
// microseconds, printed one a line for scripts/bench.sh:
//   PAINT key median_us=... min_us=... runs=...
// Run with the argument "hover" for the popup figures only.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HoverTiming.h"
#include "app/MainForm.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/OrientedDrawing.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TwoJumper.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Button.h"
#include "toolkit/Canvas.h"
#include "toolkit/Messages.h"
#include "toolkit/Panel.h"
#include "toolkit/Platform.h"
#include "toolkit/qt/QtHandles.h"

namespace {

using bench::Clock;
using bench::Figure;
using bench::Print;
using bench::PumpUntil;
using bench::Settle;
using bench::Summarise;
using bench::UsBetween;

// The scale of the display the benchmark runs on: its primary monitor's.
double DisplayScale() {
  const std::vector<TMonitor> monitors = Platform().Monitors();
  return monitors.empty() ? 1.0 : monitors.front().Scale;
}

// The device pixels of a control at the display's scale, as its window would hold them,
// with a canvas that maps the control's logical pixels onto them.
struct TDeviceSurface {
  explicit TDeviceSurface(const TControl& Control) : Map{TPoint{}, TPoint{}, DisplayScale()} {
    const TRect area = Map.Map(Control.ClientRect());
    Pixels.SetSize(area.Width(), area.Height());
    Canvas.Attach(Pixels.Canvas().Surface(), Map, area);
  }
  TDeviceMap Map;
  TBitmap Pixels;
  TCanvas Canvas;
};

// Times Body Runs times after Warmup untimed calls; Setup runs untimed before each call.
Figure Measure(int Warmup, int Runs, const std::function<void()>& Body, const std::function<void()>& Setup = {}) {
  for (int i = 0; i < Warmup; ++i) {
    if (Setup) Setup();
    Body();
  }
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(Runs));
  for (int i = 0; i < Runs; ++i) {
    if (Setup) Setup();
    const Clock::time_point t0 = Clock::now();
    Body();
    samples.push_back(UsBetween(t0, Clock::now()));
  }
  return Summarise(std::move(samples));
}

// The main window as the user first sees it: shown, the help window that the
// supporter opens shortly after start-up already up, the board painted once.
std::unique_ptr<TMainForm> ShowMainWindow() {
  auto form = std::make_unique<TMainForm>(Application);
  form->SetWindowState(wsNormal);
  form->SetBounds(0, 0, 1288, 1002);
  form->ShowForm();
  PumpUntil([&] { return !form->SetSup->ShowHelpPending(); }, std::chrono::milliseconds(2000));
  Settle();
  TDeviceSurface surface(*form->BoardImage1);
  form->BoardImage1->PaintHandler(surface.Canvas, form->BoardImage1->ClientRect());
  Settle();
  return form;
}

std::vector<TBoardHighlight*> Highlights(const TMainForm& Form) {
  return {Form.BaseA, Form.IRQ, Form.Load, Form.BaseB, Form.BaseC, Form.BaseD};
}

// The looks of the six highlights as their first paint makes them, at the display's
// scale: for each, three new 32-bit pictures holding the board beneath in device
// pixels, each tinted.
void BenchPrepareLooks(TMainForm& Form) {
  TBoardImage* board = Form.BoardImage1;
  TDeviceSurface surface(*board);
  surface.Canvas.StretchDraw(board->ClientRect(), board->Picture().Graphic());
  const std::vector<TBoardHighlight*> highlights = Highlights(Form);
  const Figure f = Measure(20, 301, [&] {
    for (TBoardHighlight* h : highlights) {
      TCanvas beneath;
      beneath.Attach(surface.Canvas.Surface(), surface.Map.Moved(TPoint{h->Left(), h->Top()}),
                     surface.Pixels.Canvas().Surface()->BoundsRect());
      const TRect area = beneath.DeviceRect(h->ClientRect());
      const int w = area.Width(), ht = area.Height();
      const struct {
        bool Bright;
        float Alpha;
      } looks[] = {{false, h->NormalAlpha()}, {true, h->BrightAlpha()}, {false, h->StrongAlpha()}};
      for (const auto& look : looks) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(w, ht);
        bitmap.Canvas().CopyRect(Rect(0, 0, w, ht), beneath, h->ClientRect());
        TintEllipse(bitmap, w - 1, ht - 1, look.Bright, h->HighlightColor(), look.Alpha);
      }
    }
  });
  Print("prepare_looks", f);
}

// A full repaint of the board and its highlights after the first paint, and for
// comparison the plainest copy of the same pixels: the card as 32-bit rows and the
// six prepared pictures, row by row.
void BenchBoardRepaint(TMainForm& Form) {
  TBoardImage* board = Form.BoardImage1;
  TDeviceSurface surface(*board);
  const TRect all = board->ClientRect();
  const Figure repaint = Measure(20, 501, [&] { board->PaintHandler(surface.Canvas, all); });
  Print("board_repaint", repaint);

  // The card's 32-bit rows at the device's size, as the board draws them.
  const TSurface& target = *surface.Pixels.Canvas().Surface();
  const TSurface& card = *board->Picture().Graphic()->DrawingSurfaceFor(target.Width, target.Height);
  const std::vector<TBoardHighlight*> highlights = Highlights(Form);
  const Figure copy = Measure(20, 501, [&] {
    for (int y = 0; y < card.Height; ++y)
      std::memcpy(target.Row(y), card.Row(y), static_cast<size_t>(card.Width) * 4);
    for (TBoardHighlight* h : highlights) {
      const TBitmap& look = h->NormalBitmap();
      const int left = surface.Map.X(h->Left()), top = surface.Map.Y(h->Top());
      for (int y = 0; y < look.Height(); ++y)
        std::memcpy(target.Row(top + y) + 4 * left, look.ScanLine(y), static_cast<size_t>(look.Width()) * 4);
    }
  });
  Print("board_plain_copy", copy);
}

const char* OrientationName(TOrientationType O) {
  switch (O) {
    case otUp: return "up";
    case otDown: return "down";
    case otLeft: return "left";
    case otRight: return "right";
  }
  return "?";
}

// One paint of Drawing in each orientation, through its parent panel's paint pass
// over the drawing's own rectangle. The untimed first paint in an orientation makes
// the size swap that a change between upright and sideways brings.
void BenchOriented(const char* Name, TOrientedGraphic* Drawing, TPanel& Parent) {
  TDeviceSurface surface(Parent);
  for (TOrientationType o : {otUp, otDown, otLeft, otRight}) {
    Drawing->SetOrientation(o);
    Parent.PaintHandler(surface.Canvas, Parent.ClientRect());
    const Figure f = Measure(20, 501, [&] { Parent.PaintHandler(surface.Canvas, Drawing->BoundsRect()); });
    const std::string key = std::string(Name) + "_" + OrientationName(o);
    Print(key.c_str(), f);
  }
  Drawing->SetOrientation(otUp);
  Parent.PaintHandler(surface.Canvas, Parent.ClientRect());
}

void BenchDrawings() {
  TPanel bankParent(nullptr);
  bankParent.SetBounds(0, 0, 120, 120);
  auto* bank = new TBaseAddress(&bankParent);  // freed by its owner
  bank->SetParent(&bankParent);
  bank->SetBounds(4, 4, bank->Width(), bank->Height());
  BenchOriented("base_address", bank, bankParent);

  TPanel jumperParent(nullptr);
  jumperParent.SetBounds(0, 0, 60, 60);
  auto* jumper = new TTwoJumper(&jumperParent);
  jumper->SetParent(&jumperParent);
  jumper->SetBounds(4, 4, jumper->Width(), jumper->Height());
  BenchOriented("two_jumper", jumper, jumperParent);
}

// One line a group, the first time its popup is seen, for the window manager's floor
// (bench/wm_floor.cpp) to show windows of the same size at the same place:
//   POPUP key width height left top   (client size, outer corner)
void PrintPopupPlace(const std::string& Key, TForm& Popup) {
  static std::vector<std::string> printed;
  for (const std::string& k : printed)
    if (k == Key) return;
  printed.push_back(Key);
  std::printf("POPUP %s %d %d %d %d\n", Key.c_str(), Popup.ClientWidth(), Popup.ClientHeight(), Popup.Left(),
              Popup.Top());
  std::fflush(stdout);
}

// From the mouse-enter notice to the popup shown and painted: the first time, when
// the popup is built, on a new main window each round; and again after Done hid it.
void BenchHover() {
  struct Group {
    const char* Key;
    TBoardHighlight* TMainForm::*Member;
  };
  const Group groups[] = {{"base", &TMainForm::BaseA}, {"irq", &TMainForm::IRQ}, {"load", &TMainForm::Load}};
  std::unique_ptr<TMainForm> form;
  auto makeRound = [&] {
    form = ShowMainWindow();
    std::vector<bench::HoverTarget> targets;
    for (const Group& g : groups) {
      TBoardHighlight* h = (*form).*g.Member;
      auto show = [h]() -> QWidget* {
        h->Perform(TCMMouseEnter());
        return h->Popup() != nullptr ? QtWindowOf(h->Popup()->Window()) : nullptr;
      };
      auto hide = [h, key = std::string(g.Key)] {
        PrintPopupPlace(key, *h->Popup());
        static_cast<TButton*>(h->Popup()->FindComponent("DoneButton"))->Click();
      };
      targets.push_back({g.Key, show, hide});
    }
    return targets;
  };
  bench::TimeHover("hover", 12, 6, makeRound, [&] { form.reset(); });
}

}  // namespace

int main(int argc, char** argv) {
  // Headless on a 1280 x 1024 screen unless the caller chose a platform.
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" SRX_BENCH_DIR "/offscreen.json", 0);
  TApplication application(argc, argv);
  application.Initialize();
  const bool hoverOnly = argc > 1 && std::strcmp(argv[1], "hover") == 0;
  std::printf("PAINT platform %s\n", QApplication::platformName().toUtf8().constData());
  std::printf("PAINT scale %g\n", DisplayScale());
  if (!hoverOnly) {
    std::unique_ptr<TMainForm> form = ShowMainWindow();
    BenchPrepareLooks(*form);
    BenchBoardRepaint(*form);
    form.reset();
    Settle();
    BenchDrawings();
  }
  BenchHover();
  return 0;
}
