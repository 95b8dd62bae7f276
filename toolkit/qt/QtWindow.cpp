#include "toolkit/qt/QtWindow.h"

#include <QAction>
#include <QBackingStore>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "toolkit/qt/KeyChars.h"
#include "toolkit/qt/QtGeometry.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/QtPointer.h"
#include "toolkit/qt/QtRepaintHold.h"
#include "toolkit/qt/QtScaleChange.h"
#include "toolkit/qt/QtWidget.h"
#include "toolkit/qt/QtWindowStyle.h"

namespace {

const char* const kCommandProperty = "tkCommand";

// How often the pointer's position is read while it is over a window's frame: often
// enough that leaving through the frame is noticed as the pointer moves on.
constexpr int kFrameWatchMs = 15;

void SetCommand(QAction* Action, const TMenuEntry& Entry) { Action->setProperty(kCommandProperty, Entry.Command); }

void ShowCheck(QAction* Action, bool Checked) {
  Action->setCheckable(Checked);
  Action->setChecked(Checked);
}

// The key code of a plain Enter or Esc, else 0.
int DialogKeyOf(const QKeyEvent& Event) {
  if (IsPlainEnter(Event)) return VK_RETURN;
  return IsPlainKey(Event, Qt::Key_Escape) ? VK_ESCAPE : 0;
}

// Marks the entry checked or not wherever it lies among Entries.
void MarkChecked(std::vector<TMenuEntry>& Entries, int Command, bool Checked) {
  for (TMenuEntry& entry : Entries) {
    if (entry.Command == Command) entry.Checked = Checked;
    MarkChecked(entry.Items, Command, Checked);
  }
}

// Paints a window that was just shown while the window manager is still mapping and
// framing it, so that once the display shows the window only the finished picture has to
// be sent; whatever changes before then is painted again as usual. Runs after the
// repaint of the whole window that showing it asked for. On X and the offscreen platform
// only, where a picture sent before the window is mapped is simply not shown.
void PaintWhileMapping(QWidget& Window) {
  if (!WindowsReadyBeforeShown()) return;
  QMetaObject::invokeMethod(
      &Window,
      [&Window] {
        QWindow* handle = Window.windowHandle();
        if (!Window.isVisible() || handle == nullptr || handle->isExposed()) return;
        // A window paints only while it is mapped: for this one repaint it counts as mapped,
        // and the display's exposure marks it so for good.
        Window.setAttribute(Qt::WA_Mapped);
        Window.repaint();
        Window.setAttribute(Qt::WA_Mapped, false);
      },
      Qt::QueuedConnection);
}

}  // namespace

bool WindowsReadyBeforeShown() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

TQtWindow::TQtWindow(TMessageClient& Client)
    : TQtLink(Client), FWindow(new QMainWindow()), FClientArea(static_cast<TQtWidget*>(CreateQtPaintWidget(Client).release())) {
  FFlags = FWindow->windowFlags();
  FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  FWindow->setCentralWidget(FClientArea->Widget());
  Attach(*FWindow);
  FWindow->installEventFilter(this);
  // After the client area's own filter: this one runs first and sees the pointer leave
  // before the form hears of it.
  FClientWidget = FClientArea->Widget();
  FClientWidget->installEventFilter(this);
  FFrameWatch.setInterval(kFrameWatchMs);
  QObject::connect(&FFrameWatch, &QTimer::timeout, this, [this] { FrameWatchTick(); });
}

TQtWindow::~TQtWindow() {
  // The client area goes first, out of the window that would otherwise free it.
  FClientWidget->removeEventFilter(this);
  FClientWidget = nullptr;
  FClientArea.reset();
  delete FWindow;
}

QWidget* QtWindowOf(TPlatformWindow* Window) {
  auto* adapter = dynamic_cast<TQtWindow*>(Window);
  return adapter != nullptr ? adapter->Window() : nullptr;
}

void TQtWindow::DetachClient() {
  Detach();
  FClientArea->DetachClient();
}

void TQtWindow::BindClient(TMessageClient& Client) {
  Bind(Client);
  FClientArea->Bind(Client);
}

void TQtWindow::MakeNativeAhead(Qt::WindowFlags Flags, const QSize& Size) {
  SetFlags(Flags);
  FWindow->resize(Size);
  FWindow->winId();
  // The backing store's memory, shared with the display, is kept when the window later
  // takes another size of about the same area.
  if (QBackingStore* store = FWindow->backingStore()) store->resize(FWindow->size());
}

TPlatformWidget& TQtWindow::ClientArea() { return *FClientArea; }

void TQtWindow::SetTitle(const std::string& Title) { FWindow->setWindowTitle(QString::fromStdString(Title)); }

void TQtWindow::SetStyle(const TWindowStyle& Style) {
  FStyle = Style;
  const bool visible = FWindow->isVisible();
  SetFlags(QtWindowFlags(Style));
  ApplySizeLimits(FWindow->size());
  if (visible) Show();
}

void TQtWindow::SetFlags(Qt::WindowFlags Flags) {
  if (Flags == FFlags) return;
  FWindow->setWindowFlags(Flags);
  FFlags = Flags;
}

void TQtWindow::Prepare() {
  PrepareQtWindow(*FWindow, FStyle);
  KeepSizeAcrossScales(*FWindow);
}

void TQtWindow::SetMinimumSize(int Width, int Height) {
  FMinimumSize = QSize(Width, Height);
  ApplySizeLimits(FWindow->size());
}

void TQtWindow::ApplySizeLimits(const QSize& Size) {
  if (QtWindowHoldsItsSize(FStyle)) {
    FWindow->setFixedSize(Size.expandedTo(FMinimumSize));
    return;
  }
  FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  FWindow->setMinimumSize(FMinimumSize);
}

void TQtWindow::Move(int Left, int Top) {
  // The client area goes inside the frame the window has or will get. Qt's own move
  // counts with the frame as the widget last saw it, which a hidden window that was
  // shown before has lost, and which misses a frame that came without a move.
  const TRect frame = AskFrame();
  FWindow->setGeometry(Left + frame.Left, Top + frame.Top, FWindow->width(), FWindow->height());
}

void TQtWindow::Resize(int Width, int Height) {
  if (QtWindowHoldsItsSize(FStyle)) {
    ApplySizeLimits(QSize(Width, Height));
    return;
  }
  FWindow->resize(Width, Height);
}

TRect TQtWindow::OuterRect() const {
  // The frame as AskFrame() gives it, also while the window manager has not framed the window yet.
  const TRect frame = AskFrame(), inner = InnerRect();
  return Rect(inner.Left - frame.Left, inner.Top - frame.Top, inner.Right + frame.Right, inner.Bottom + frame.Bottom);
}

TRect TQtWindow::InnerRect() const { return FromQRect(FWindow->geometry()); }

TRect TQtWindow::ShownFrame() const {
  // The window's own margins: the widget keeps a copy that follows its moves and
  // resizes only, and so misses a new frame around a window that kept its place.
  const QWindow* handle = FWindow->windowHandle();
  if (handle == nullptr) return TRect{};
  const QMargins m = handle->frameMargins();
  return Rect(m.left(), m.top(), m.right(), m.bottom());
}

QRect TQtWindow::OuterGeometry() const {
  const TRect frame = ShownFrame();
  return FWindow->geometry().adjusted(-frame.Left, -frame.Top, frame.Right, frame.Bottom);
}

bool TQtWindow::AwaitingFrame() const {
  // A window shown in this turn of the loop is taken as unframed without asking: asking
  // costs several round trips to the display while the window manager is busy mapping
  // the window, and the frame it puts around it is reported once it is there.
  return FWindow->isVisible() && State() == wsNormal && (FJustShown || ShownFrame() == TRect{}) &&
         !(QtWindowFrame(FStyle) == TRect{});
}

TRect TQtWindow::AskFrame() const {
  if (!FWindow->isVisible() || AwaitingFrame()) return QtWindowFrame(FStyle);
  const TRect frame = ShownFrame();
  if (State() == wsNormal) SeenQtWindowFrame(FStyle, frame);
  return frame;
}

void TQtWindow::FrameChanged() const {
  if (FWindow->isVisible() && !AwaitingFrame()) Deliver(TMessage(WM_WINDOWPOSCHANGED));
}

int TQtWindow::MenuBarHeight() const {
  const QWidget* bar = FWindow->menuWidget();
  return bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

bool TQtWindow::IsVisible() const { return FWindow->isVisible(); }

TWindowState TQtWindow::State() const {
  const Qt::WindowStates state = FWindow->windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void TQtWindow::Show() {
  if (FWindow->isVisible()) {
    FWindow->show();
    return;
  }
  Prepare();
  // On X, where a window manager that composites the screen maps a window with its
  // next frame, the other windows' repaints come after this one is on the screen.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) HoldOtherRepaintsWhileAppearing(*FWindow);
  FWindow->show();
  PaintWhileMapping(*FWindow);
  FJustShown = true;
  QMetaObject::invokeMethod(this, [this] { FJustShown = false; }, Qt::QueuedConnection);
}

void TQtWindow::SetState(TWindowState State) {
  if (!FWindow->isVisible()) Prepare();
  if (State == wsMaximized)
    FWindow->showMaximized();
  else if (State == wsMinimized)
    FWindow->showMinimized();
  else
    FWindow->showNormal();
}

void TQtWindow::Hide() {
  FFrameWatch.stop();
  FWindow->hide();
}

void TQtWindow::BringToFront() { FWindow->raise(); }

void TQtWindow::Activate() { FWindow->activateWindow(); }

bool TQtWindow::ContainsPointer() const {
  if (!FWindow->isVisible()) return false;
  if (!PointerPositionsKnown()) return FPointerOver;
  return OuterGeometry().contains(QCursor::pos());
}

void TQtWindow::WatchFrame() {
  if (!PointerPositionsKnown() || !FWindow->isVisible()) return;
  const QPoint p = QCursor::pos();
  if (OuterGeometry().contains(p) && !FWindow->geometry().contains(p)) FFrameWatch.start();
}

void TQtWindow::FrameWatchTick() {
  const QPoint p = QCursor::pos();
  if (!FWindow->isVisible() || FWindow->geometry().contains(p)) {
    // Back inside, where the window reports the pointer itself.
    FFrameWatch.stop();
    return;
  }
  if (OuterGeometry().contains(p)) return;
  FFrameWatch.stop();
  Deliver(TMessage(WM_MOUSELEAVE));
}

void TQtWindow::SetMenuBar(const std::vector<TMenuEntry>& Entries) {
  FMenuPending = false;
  if (Entries.empty()) {
    if (FWindow->menuWidget() != nullptr) FWindow->menuWidget()->hide();
    return;
  }
  QMenuBar* bar = FWindow->menuBar();
  bar->clear();
  bar->show();
  // Each item reports its command to the form when picked.
  auto bind = [this](QAction* Action, const TMenuEntry& Entry) {
    SetCommand(Action, Entry);
    ShowCheck(Action, Entry.Checked);
    const int command = Entry.Command;
    QObject::connect(Action, &QAction::triggered, this, [this, command] { Deliver(TWMCommand(command)); });
  };
  std::function<void(QMenu*, const TMenuEntry&)> addItems = [&](QMenu* Menu, const TMenuEntry& Parent) {
    for (const TMenuEntry& entry : Parent.Items) {
      if (entry.Items.empty())
        bind(Menu->addAction(QString::fromStdString(entry.Caption)), entry);
      else
        addItems(Menu->addMenu(QString::fromStdString(entry.Caption)), entry);
    }
  };
  for (const TMenuEntry& entry : Entries) {
    if (entry.Items.empty()) {
      bind(bar->addAction(QString::fromStdString(entry.Caption)), entry);
      continue;
    }
    QMenu* menu = bar->addMenu(QString::fromStdString(entry.Caption));
    SetCommand(menu->menuAction(), entry);
    addItems(menu, entry);
  }
}

void TQtWindow::SetMenuBarLater(const std::vector<TMenuEntry>& Entries) {
  FPendingMenu = Entries;
  if (FMenuPending) return;
  FMenuPending = true;
  // The window is the timer's context: a window freed before it fires takes it along.
  QTimer::singleShot(0, FWindow, [this] {
    if (FMenuPending) SetMenuBar(FPendingMenu);
  });
}

void TQtWindow::SetMenuChecked(int Command, bool Checked) {
  if (FMenuPending) MarkChecked(FPendingMenu, Command, Checked);
  if (FWindow->menuWidget() == nullptr) return;
  const auto actions = FWindow->menuWidget()->findChildren<QAction*>();
  for (QAction* action : actions) {
    if (action->property(kCommandProperty).toInt() == Command) ShowCheck(action, Checked);
  }
}

bool TQtWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FClientWidget && FClientWidget != nullptr) {
    // Where no positions are known, the pointer leaves the window as it leaves the
    // client area, which fills the window but for the frame.
    if (Event->type() == QEvent::Enter) FPointerOver = true;
    if (Event->type() == QEvent::Leave) FPointerOver = false;
    return false;
  }
  if (Watched != FWindow) return false;
  switch (Event->type()) {
    case QEvent::Enter: FPointerOver = true; break;
    case QEvent::Leave:
      FPointerOver = false;
      WatchFrame();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // A move or resize is what the window manager or the program did after the show.
      FJustShown = false;
      // Shown but not framed yet, the window stands where it will not stay.
      if (!AwaitingFrame()) Deliver(TMessage(WM_WINDOWPOSCHANGED));
      break;
    case QEvent::WindowActivate: Deliver(TWMNCActivate(true)); break;
    case QEvent::WindowDeactivate: Deliver(TWMNCActivate(false)); break;
    case QEvent::KeyPress: {
      // Enter and Esc that no control took reach the window last.
      const int key = DialogKeyOf(*static_cast<QKeyEvent*>(Event));
      if (key == 0) break;
      TCMDialogKey message(key);
      Deliver(message);
      if (message.Result != 0) return true;
      break;
    }
    case QEvent::Close:
      // The form decides: its close handler runs and the window is hidden.
      Event->ignore();
      Deliver(TMessage(WM_CLOSE));
      return true;
    default: break;
  }
  return false;
}
