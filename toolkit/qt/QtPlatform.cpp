#include "toolkit/qt/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/qt/QtAccessible.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/PlainBmp.h"
#include "toolkit/qt/PlatformChoice.h"
#include "toolkit/qt/QtLink.h"
#include "toolkit/qt/QtSpareWindow.h"
#include "toolkit/qt/QtSurface.h"
#include "toolkit/qt/QtWidget.h"
#include "toolkit/qt/QtWindow.h"
#include "toolkit/qt/QtWindowStyle.h"
#include "toolkit/qt/XWindowManager.h"

// The program's timers on one object of the message loop. A tick finds its client by
// the timer's number, so a timer stopped from inside its own tick is simply gone.
class TQtPlatform::TTimers : public QObject {
 public:
  int Start(TMessageClient& Client, std::uintptr_t Id, unsigned Period) {
    const int timer = startTimer(static_cast<int>(Period));
    if (timer != 0) FTimers[timer] = TTimer{&Client, Id};
    return timer;
  }
  void Stop(int Timer) {
    if (FTimers.erase(Timer) != 0) killTimer(Timer);
  }

 protected:
  void timerEvent(QTimerEvent* Event) override {
    const auto it = FTimers.find(Event->timerId());
    if (it == FTimers.end()) return;
    const TTimer timer = it->second;
    TWMTimer tick(timer.Id);
    timer.Client->PlatformMessage(tick);
  }

 private:
  struct TTimer {
    TMessageClient* Client;
    std::uintptr_t Id;
  };
  std::map<int, TTimer> FTimers;
};

// Watches the screens: when one comes, goes, or changes its geometry, every window of
// the program reports WM_DISPLAYCHANGE. A change that comes as several signals (a
// screen gone and the others moved) is told once, from the message loop, when all of
// it has arrived.
class TQtPlatform::TDisplayWatch : public QObject {
 public:
  TDisplayWatch() {
    FTell.setSingleShot(true);
    FTell.setInterval(0);
    QObject::connect(&FTell, &QTimer::timeout, this, &TDisplayWatch::Tell);
    QObject::connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* Screen) {
      Watch(Screen);
      FTell.start();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, this, [this] { FTell.start(); });
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
  }

 private:
  void Watch(QScreen* Screen) {
    QObject::connect(Screen, &QScreen::geometryChanged, this, [this] { FTell.start(); });
  }
  static void Tell() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The forms' windows; menus, lists' drop-downs and dialogs are none of them.
      if (qobject_cast<QMainWindow*>(w) == nullptr) continue;
      if (const TQtLink* link = TQtLink::Find(w)) link->Deliver(TMessage(WM_DISPLAYCHANGE));
    }
  }
  QTimer FTell;
};

namespace {

// Qt moves the keyboard focus: the control of the newly focused widget hears of it.
// Focus moving into a drop-down list or out of the program's windows is no move
// between controls.
void FollowFocus(QWidget* /*Old*/, QWidget* Now) {
  if (Now == nullptr || Now->window()->windowType() == Qt::Popup) return;
  if (const TQtLink* link = TQtLink::Find(Now)) link->Deliver(TMessage(WM_SETFOCUS));
}

struct TButtonMap {
  TMsgDlgBtn Ours;
  QMessageBox::StandardButton Qt;
  int Answer;
};
constexpr TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbRetry, QMessageBox::Retry, mrRetry}, {mbAbort, QMessageBox::Abort, mrAbort},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QMessageBox::Icon IconFor(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// Whether [From, To) lies in a read-only part of a loaded program file: memory mapped
// from the file and never written, as the data of resources built into the program.
bool InReadOnlyProgramFile(std::uintptr_t From, std::uintptr_t To) {
  struct TSearch {
    std::uintptr_t From, To;
    bool Found;
  } search{From, To, false};
  dl_iterate_phdr(
      [](dl_phdr_info* Info, size_t, void* Data) {
        auto* s = static_cast<TSearch*>(Data);
        for (int i = 0; i < Info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = Info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const std::uintptr_t begin = Info->dlpi_addr + segment.p_vaddr;
          if (s->From >= begin && s->To <= begin + segment.p_filesz) s->Found = true;
        }
        return s->Found ? 1 : 0;
      },
      &search);
  return search.Found;
}

// A resource built into the program is read from the program's file as mapped into
// memory, and once read its pages would stay counted in the program's memory for as
// long as it runs: the card picture's 650 KB, read once at start-up. The whole pages
// of such a resource are given back once it is copied; should they be read again, the
// kernel maps them again from the file. Pages at either end may hold other data, and
// memory that could have been written, as a resource registered at run time, is left
// as it is.
void GiveBackProgramFilePages(const uchar* Data, qint64 Size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(Data);
  const std::uintptr_t from = (start + page - 1) / page * page;
  const std::uintptr_t to = (start + static_cast<std::uintptr_t>(Size)) / page * page;
  if (to > from && InReadOnlyProgramFile(from, to)) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace

TPlatform& Platform() {
  static TQtPlatform platform;
  return platform;
}

TQtPlatform::TQtPlatform() = default;

TQtPlatform::~TQtPlatform() = default;

namespace {
// While the application object is made, a window system that cannot be reached is
// fatal to Qt, which would abort with advice to reinstall. The program passes on what
// Qt said of the cause, then says what is wrong in a line of its own instead of that
// advice, and ends with status 1. Qt's messages of that time are held back until the
// start has succeeded or failed.
struct TStartMessages {
  QtMessageHandler Previous = nullptr;
  const char* ProgramName = "srx8t-settings";
  struct THeld {
    QtMsgType Type;
    const char* Category;  // the names of Qt's logging categories live as long as the program
    QString Text;
  };
  std::vector<THeld> Held;
};
TStartMessages gStart;

void PassOnHeldMessages() {
  for (const TStartMessages::THeld& m : gStart.Held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.Category);
    if (gStart.Previous != nullptr)
      gStart.Previous(m.Type, context, m.Text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(m.Text));
  }
  gStart.Held.clear();
}

void HoldOrFailStart(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    gStart.Held.push_back({Type, Context.category, Text});
    return;
  }
  PassOnHeldMessages();
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr, "%s: no window system could be reached (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
               gStart.ProgramName, display != nullptr ? display : "", wayland != nullptr ? wayland : "");
  std::fflush(stderr);
  std::_Exit(1);
}
}  // namespace

void TQtPlatform::Initialize(int& Argc, char** Argv) {
  if (QCoreApplication::instance() == nullptr) {
    ApplyPlatformChoice(Argc, Argv);
    if (Argc > 0 && Argv[0] != nullptr) {
      const char* slash = std::strrchr(Argv[0], '/');
      gStart.ProgramName = slash != nullptr ? slash + 1 : Argv[0];
    }
    gStart.Previous = qInstallMessageHandler(HoldOrFailStart);
    new QApplication(Argc, Argv);
    qInstallMessageHandler(gStart.Previous);
    PassOnHeldMessages();
    FOwnsApplication = true;
  }
  QApplication::setQuitOnLastWindowClosed(false);
  FFocusWatch = QObject::connect(qApp, &QApplication::focusChanged, qApp, &FollowFocus);
  FTimers = std::make_unique<TTimers>();
  FDisplayWatch = std::make_unique<TDisplayWatch>();
  FSpareWindow = std::make_unique<TQtSpareWindow>();
  FFrameWatch = XWindowManager::WatchFrames([](QWidget& Window) {
    if (const auto* window = dynamic_cast<const TQtWindow*>(TQtLink::Find(&Window))) window->FrameChanged();
  });
  InstallQtAccessibility();
}

void TQtPlatform::Finalize() {
  FSpareWindow.reset();
  FFrameWatch.reset();
  FDisplayWatch.reset();
  FTimers.reset();
  QObject::disconnect(FFocusWatch);
  if (FOwnsApplication) delete QCoreApplication::instance();
  FOwnsApplication = false;
}

void TQtPlatform::Run() { QApplication::exec(); }

void TQtPlatform::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Qt's quit() would first ask every visible window to close, and the forms answer that
// by hiding themselves, so an open popup or support window would keep the program
// running without its main window.
void TQtPlatform::Quit() { QCoreApplication::exit(0); }

std::string TQtPlatform::ApplicationName() const { return QCoreApplication::applicationName().toStdString(); }

void TQtPlatform::SetIcon(const std::string& ResourcePath) {
  QApplication::setWindowIcon(QIcon(QString::fromStdString(ResourcePath)));
}

void TQtPlatform::SetDesktopFileName(const std::string& Name) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(Name));
}

std::unique_ptr<TPlatformWidget> TQtPlatform::CreateWidget(TWidgetKind Kind, TMessageClient& Client) {
  switch (Kind) {
    case TWidgetKind::Button: return CreateQtButton(Client);
    case TWidgetKind::Edit: return CreateQtEditBox(Client);
    case TWidgetKind::ComboBox: return CreateQtComboBox(Client);
    case TWidgetKind::Memo: return CreateQtMemo(Client);
    case TWidgetKind::RichText: return CreateQtRichText(Client);
    case TWidgetKind::StatusBar: return CreateQtStatusBar(Client);
    case TWidgetKind::Custom: break;
  }
  return CreateQtPaintWidget(Client);
}

std::unique_ptr<TPlatformWindow> TQtPlatform::CreateWindow(TMessageClient& Client, const TWindowStyle& Style) {
  std::unique_ptr<TQtWindow> window;
  if (FSpareWindow != nullptr) window = FSpareWindow->Take(Client, Style);
  if (window == nullptr) window = std::make_unique<TQtWindow>(Client);
  window->SetStyle(Style);
  return window;
}

void TQtPlatform::MakeWindowsAhead() {
  if (FSpareWindow != nullptr) FSpareWindow->Keep();
}

void TQtPlatform::ChainFocus(const std::vector<TPlatformWidget*>& Widgets) {
  for (size_t i = 1; i < Widgets.size(); ++i) QWidget::setTabOrder(QtWidgetOf(Widgets[i - 1]), QtWidgetOf(Widgets[i]));
}

int TQtPlatform::StartTimer(TMessageClient& Client, std::uintptr_t Id, unsigned Period) {
  return FTimers != nullptr ? FTimers->Start(Client, Id, Period) : 0;
}

void TQtPlatform::StopTimer(int Timer) {
  if (FTimers != nullptr) FTimers->Stop(Timer);
}

std::vector<TMonitor> TQtPlatform::Monitors() const {
  std::vector<TMonitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return monitors;
  auto add = [&monitors](const QScreen* Screen) {
    const QRect r = Screen->geometry();
    monitors.push_back(TMonitor{Bounds(r.x(), r.y(), r.width(), r.height()), Screen->devicePixelRatio()});
  };
  add(primary);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) add(screen);
  return monitors;
}

bool TQtPlatform::WindowFrameKnown(const TWindowStyle& Style, TRect& Frame) {
  return QtWindowFrameKnown(Style, Frame);
}

TPoint TQtPlatform::CursorPos() const {
  const QPoint p = QCursor::pos();
  return TPoint{p.x(), p.y()};
}

TSize TQtPlatform::TextExtent(const TFont& Font, const std::string& Text) const {
  return MeasureText(Font, Text);
}

void TQtPlatform::DrawText(const TSurface& Surface, const TRect& Clip, TPoint At, const TFont& Font,
                           const std::string& Text) const {
  QImage image = ImageOf(Surface);
  const QFont font = ToQFont(Font);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setClipRect(Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
  painter.setFont(font);
  painter.setPen(ToQColor(Font.Color));
  painter.drawText(QPoint(At.x, At.y + QFontMetrics(font).ascent()), QString::fromStdString(Text));
}

bool TQtPlatform::ReadFile(const std::string& Path, std::vector<std::uint8_t>& Bytes) const {
  QFile file(QString::fromStdString(Path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The card picture is read at start-up: a resource, or a file that can be mapped, is
  // copied once from where it lies. Other files, such as system files that report no
  // size, are read to their end.
  const qint64 size = file.size();
  if (size > 0) {
    if (const uchar* mapped = file.map(0, size)) {
      Bytes.assign(mapped, mapped + size);
      GiveBackProgramFilePages(mapped, size);
      return true;
    }
  }
  const QByteArray data = file.readAll();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
  Bytes.assign(bytes, bytes + data.size());
  return true;
}

bool TQtPlatform::DecodeBmp(const std::vector<std::uint8_t>& Bytes, TPixelBuffer& Pixels) const {
  if (DecodePlainBmp(Bytes, Pixels)) return true;
  QImage decoded = QImage::fromData(Bytes.data(), static_cast<int>(Bytes.size()), "BMP");
  if (decoded.isNull()) return false;
  if (decoded.format() != QImage::Format_RGB32) decoded = decoded.convertToFormat(QImage::Format_RGB32);
  // The bitmap's memory keeps the image alive: its pixels are used where they lie.
  auto image = std::make_shared<QImage>(std::move(decoded));
  const TSurface surface = SurfaceOf(*image);
  Pixels = TPixelBuffer{std::shared_ptr<std::uint8_t>(image, surface.Bits), surface};
  return true;
}

int TQtPlatform::ShowMessageBox(const TMessageBoxRequest& Request) {
  QMessageBox box(IconFor(Request.Type), QString::fromStdString(Request.Caption), QString::fromStdString(Request.Text));
  QMessageBox::StandardButtons buttons;
  for (const TButtonMap& b : kButtons) {
    if (Request.Buttons & b.Ours) buttons |= b.Qt;
  }
  box.setStandardButtons(buttons);
  for (const TButtonMap& b : kButtons) {
    if (Request.DefaultButton == b.Ours && (Request.Buttons & b.Ours)) box.setDefaultButton(b.Qt);
  }
  if (Request.OnTop) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Once shown, the box asks to be the active window, whatever window the user is in.
    QTimer::singleShot(0, &box, [&box] {
      box.raise();
      box.activateWindow();
    });
  }
  const int answer = box.exec();
  for (const TButtonMap& b : kButtons) {
    if (answer == b.Qt) return b.Answer;
  }
  return mrCancel;
}

bool TQtPlatform::AccessibilityActive() const { return QtAccessibilityActive(); }

void TQtPlatform::AccessibleChanged(TAccessible& Object, const TAccessibleChange& Change) {
  QtAccessibleChanged(Object, Change);
}

void TQtPlatform::AccessibleGone(TAccessible& Object) { QtAccessibleGone(Object); }
