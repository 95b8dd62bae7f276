#include "toolkit/qt/XWindowManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "toolkit/FrameGeometry.h"

namespace {

// How long the window manager gets to answer a frame request. The four tried answer
// within 2 ms; one that offers the request and never answers costs this once per kind
// of window.
constexpr std::chrono::milliseconds kAnswerTime{100};

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Owned(T* Reply) {
  return TReply<T>(Reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* C, const char* Name) {
  static std::map<std::string, xcb_atom_t> atoms;
  const auto it = atoms.find(Name);
  if (it != atoms.end()) return it->second;
  const auto reply =
      Owned(xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr));
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  atoms.emplace(Name, atom);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* C) { return xcb_setup_roots_iterator(xcb_get_setup(C)).data->root; }

// A property's 32-bit values, or none.
std::vector<std::uint32_t> Values(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Property, xcb_atom_t Type) {
  const auto reply = Owned(xcb_get_property_reply(C, xcb_get_property(C, 0, Window, Property, Type, 0, 1024), nullptr));
  if (reply == nullptr || reply->format != 32) return {};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

bool Supports(xcb_connection_t* C, const char* Name) {
  const xcb_atom_t wanted = Atom(C, Name);
  for (std::uint32_t atom : Values(C, RootOf(C), Atom(C, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
    if (atom == wanted) return true;
  return false;
}

// The name the running window manager gives itself on its check window; empty for none.
std::string WindowManagerName(xcb_connection_t* C) {
  const std::vector<std::uint32_t> check = Values(C, RootOf(C), Atom(C, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) return "";
  const auto reply = Owned(xcb_get_property_reply(
      C, xcb_get_property(C, 0, check[0], Atom(C, "_NET_WM_NAME"), Atom(C, "UTF8_STRING"), 0, 64), nullptr));
  if (reply == nullptr || reply->format != 8) return "";
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// The running window manager's name, read once: it does not change while the program runs.
const std::string& RunningWindowManager(xcb_connection_t* C) {
  static const std::string name = WindowManagerName(C);
  return name;
}

bool ReadFrameExtents(xcb_connection_t* C, xcb_window_t Window, TRect& Frame) {
  const std::vector<std::uint32_t> extents = Values(C, Window, Atom(C, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (extents.size() != 4) return false;
  Frame = FrameFromExtents(extents[0], extents[1], extents[2], extents[3]);
  return true;
}

class TFrameWatch : public QAbstractNativeEventFilter {
 public:
  TFrameWatch(xcb_connection_t* C, std::function<void(QWidget&)> Changed)
      : FExtents(Atom(C, "_NET_FRAME_EXTENTS")), FChanged(std::move(Changed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TFrameWatch() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override {
    if (EventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(Message);
    if (property->atom != FExtents) return false;
    QWidget* window = QWidget::find(property->window);
    if (window == nullptr) return false;
    // Qt takes the event in after this filter: the frame is asked for from the loop.
    QPointer<QWidget> alive(window);
    QMetaObject::invokeMethod(
        window,
        [alive, changed = FChanged] {
          if (alive != nullptr) changed(*alive);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  xcb_atom_t FExtents;
  std::function<void(QWidget&)> FChanged;
};

}  // namespace

namespace XWindowManager {

std::unique_ptr<QAbstractNativeEventFilter> WatchFrames(std::function<void(QWidget& Window)> Changed) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return nullptr;
  return std::make_unique<TFrameWatch>(c, std::move(Changed));
}


bool Active() { return Connection() != nullptr; }

bool AskFrameExtents(QWidget& Window, TRect& Frame) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  // What the window manager offers does not change while the program runs.
  static const bool offered = Supports(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (!offered) return false;
  const auto window = static_cast<xcb_window_t>(Window.winId());
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, RootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  // The answer is a property on the window. Qt's own reader takes the events off the
  // connection, so the property itself is read until it is there.
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (!ReadFrameExtents(c, window, Frame)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void AskCloseBoxOnly(QWidget& Window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  // Qt asks for a close box alone through the Motif hints of a utility window, which
  // xfwm4, metacity, icewm and mutter honour (KWin: see MaximiseGoesWithResize). Openbox
  // keeps its minimise and maximise buttons on a utility window whatever the hints say,
  // and leaves them off a toolbar window, which it otherwise treats as it treats a
  // utility window.
  if (RunningWindowManager(c) != "Openbox") return;
  const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_UTILITY"),
                              Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window.winId()),
                      Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 3, types);
  xcb_flush(c);
}

bool MaximiseGoesWithResize() {
  // KWin offers maximise on every window whose size the user may change, whatever its
  // type and Motif hints ask for.
  xcb_connection_t* c = Connection();
  return c != nullptr && RunningWindowManager(c) == "KWin";
}

}  // namespace XWindowManager
