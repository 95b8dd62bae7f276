#include "toolkit/WindowPlacement.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

TPoint KeptInside(const TRect& Window, const TRect& Area) {
  TPoint corner{Window.Left, Window.Top};
  if (Window.Left < Area.Left)
    corner.x = Area.Left;
  else if (Window.Right > Area.Right)
    corner.x = Area.Right - Window.Width();
  if (Window.Top < Area.Top)
    corner.y = Area.Top;
  else if (Window.Bottom > Area.Bottom)
    corner.y = Area.Bottom - Window.Height();
  return corner;
}

TPoint CentredIn(TSize Size, const TRect& Area) {
  return TPoint{Area.Left + (Area.Width() - Size.cx) / 2, Area.Top + (Area.Height() - Size.cy) / 2};
}

TMonitor MonitorOf(const TRect& R) { return Screen::MonitorAt(CentreOf(R)); }

const TForm* MainWindowOf(const TForm& Form) {
  const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  for (const TComponent* c = Form.Owner(); main == nullptr && c != nullptr; c = c->Owner())
    main = dynamic_cast<const TForm*>(c);
  return main != &Form ? main : nullptr;
}

TMonitor MainWindowMonitor(const TForm& Form) {
  const TForm* main = MainWindowOf(Form);
  return MonitorOf((main != nullptr ? *main : Form).BoundsRect());
}

TRect TWindowPlacement::Frame() const {
  // A window that opens maximised has no use for its normal frame until it is restored,
  // when the window manager frames it: the frame is not asked for before.
  const TPlatformWindow* window = FForm.WindowIfMade();
  const bool shown = window != nullptr && window->IsVisible();
  if (FForm.WindowState() == wsMaximized && !shown) return TRect{};
  if (window == nullptr && !FFrameAssumed) {
    // Without a window yet, the frame that the window manager gives windows of this style
    // when that is known without waiting, else none. Either way the form keeps to it
    // until its window is made, when its sizes are fitted to the real frame.
    FFrameAssumed = true;
    if (!Platform().WindowFrameKnown(FForm.WindowStyle(), FFrame)) FFrame = TRect{};
  }
  return FFrame;
}

TRect TWindowPlacement::AskWindowManagerForFrame() {
  TPlatformWindow* window = FForm.WindowIfMade();
  const bool maximizedHidden = FForm.WindowState() == wsMaximized && !window->IsVisible();
  FFrame = maximizedHidden ? TRect{} : window->AskFrame();
  return FFrame;
}

void TWindowPlacement::RecordNormalBounds() { FNormalBounds = FForm.BoundsRect(); }

void TWindowPlacement::BoundsGiven(const TRect& Bounds) {
  // A size given here is an outer size (KeepClientWidth and KeepClientHeight mark theirs).
  if (Bounds.Width() != FForm.Width()) FClientSizeGiven.Width = false;
  if (Bounds.Height() != FForm.Height()) FClientSizeGiven.Height = false;
  if (Bounds.Left != FForm.Left() || Bounds.Top != FForm.Top()) FPlacedByProgram = true;
  FForm.StoreBounds(Bounds);
  const TPlatformWindow* window = FForm.WindowIfMade();
  if (FForm.WindowState() == wsNormal || window == nullptr || !window->IsVisible()) RecordNormalBounds();
}

void TWindowPlacement::PlaceForShow(bool Appearing) {
  if (!FShownOnce) {
    FShownOnce = true;
    if (PlacedByPosition()) PlaceByPosition();
    return;
  }
  if (!Appearing || MainWindowOf(FForm) == nullptr) return;
  // Shown again: where the user left it, unless the main window has gone to another
  // monitor since (a window placed by its position follows it) or the monitors changed
  // under it.
  const TMonitor mainMonitor = MainWindowMonitor(FForm);
  if (PlacedByPosition()) {
    if (!(MonitorOf(FForm.BoundsRect()).Bounds == mainMonitor.Bounds)) PlaceByPosition();
  } else if (!Screen::LiesOnOneMonitor(FForm.BoundsRect())) {
    KeepInside(mainMonitor.Bounds);
  }
}

bool TWindowPlacement::PlacedByPosition() const {
  switch (FForm.Position()) {
    case poScreenCenter:
    case poMainFormCenter: return true;
    // The window manager would put it on a monitor of its own choosing.
    case poDefault:
    case poDefaultPosOnly: return MainWindowOf(FForm) != nullptr;
    default: return false;
  }
}

void TWindowPlacement::PlaceByPosition() {
  const TRect r = FNormalBounds;
  const TSize size{r.Width(), r.Height()};
  const TRect monitor = MainWindowMonitor(FForm).Bounds;
  const TForm* main = MainWindowOf(FForm);
  TPoint corner = CentredIn(size, monitor);
  if (FForm.Position() == poMainFormCenter && main != nullptr) {
    corner = CentredIn(size, main->BoundsRect());
    // Over a main window that reaches past its monitor, the window stays on the monitor.
    if (!monitor.IsEmpty()) corner = KeptInside(Bounds(corner.x, corner.y, size.cx, size.cy), monitor);
  }
  FForm.SetBounds(corner.x, corner.y, size.cx, size.cy);
}

void TWindowPlacement::KeepOnMonitorAt(TPoint At) { KeepInside(Screen::MonitorAt(At).Bounds); }

void TWindowPlacement::KeepInside(const TRect& Area) {
  // Without a display there is no monitor to keep to.
  if (Area.IsEmpty()) return;
  const TPoint corner = KeptInside(FForm.BoundsRect(), Area);
  FForm.SetBounds(corner.x, corner.y, FForm.Width(), FForm.Height());
}

void TWindowPlacement::DisplayChanged() {
  const TPlatformWindow* window = FForm.WindowIfMade();
  if (window == nullptr || !window->IsVisible() || window->State() != wsNormal) return;
  if (!Screen::LiesOnOneMonitor(FForm.BoundsRect())) KeepInside(MainWindowMonitor(FForm).Bounds);
}

bool TWindowPlacement::PlacedByProgram() const {
  // A window at the default position that the program never moved is placed by the window manager.
  const TPosition position = FForm.Position();
  return FPlacedByProgram || (position != poDefault && position != poDefaultPosOnly);
}

void TWindowPlacement::WindowMade() {
  const bool assumed = FFrameAssumed;
  const TRect before = FFrame;
  FFrameAssumed = false;
  const TRect frame = AskWindowManagerForFrame();
  if (!assumed || frame == before) return;
  // An axis given as a client size keeps it; one given as an outer size keeps that.
  const TSize outer = OuterSizeForFrame(TSize{FForm.Width(), FForm.Height()}, before, frame, FClientSizeGiven);
  FForm.StoreBounds(Bounds(FForm.Left(), FForm.Top(), outer.cx, outer.cy));
  if (FForm.WindowState() == wsNormal) RecordNormalBounds();
}

void TWindowPlacement::FrameMayHaveChanged() {
  // A shown window reports its new frame as the window manager frames it again.
  const TPlatformWindow* window = FForm.WindowIfMade();
  if (window != nullptr && !window->IsVisible()) AskWindowManagerForFrame();
}

void TWindowPlacement::PutWindow() {
  // A form's window is made when it is first shown (or asked for); it takes the bounds then.
  TPlatformWindow* window = FForm.WindowIfMade();
  if (window == nullptr) return;
  if (window->IsVisible() && window->State() != wsNormal) return;
  const TRect frame = AskWindowManagerForFrame();
  const TSize inner = InnerSize(TSize{FForm.Width(), FForm.Height()}, frame);
  // The move and resize report back through WindowMoved; the bounds already hold the target.
  FPlacedFrame = frame;
  FMoving = true;
  if (PlacedByProgram()) window->Move(FForm.Left(), FForm.Top());
  window->Resize(inner.cx, inner.cy);
  FMoving = false;
}

void TWindowPlacement::ShowWindow(bool Appearing) {
  TPlatformWindow* window = FForm.WindowIfMade();
  const TPoint placed{FForm.Left(), FForm.Top()};
  // Hidden, the window may have been left elsewhere by the window manager: it is put
  // where the program placed it before it is shown, so that it opens there.
  if (Appearing) PutWindow();
  window->Show();
  if (!Appearing) return;
  // What the platform reported while showing the window does not count.
  FForm.StoreBounds(Bounds(placed.x, placed.y, FForm.Width(), FForm.Height()));
  PlaceFrame();
}

void TWindowPlacement::WindowMoved() {
  TPlatformWindow* window = FForm.WindowIfMade();
  if (FMoving || window == nullptr || !window->IsVisible()) return;
  if (window->State() != wsNormal) {
    FWasMaximized = true;
    AskWindowManagerForFrame();
    ReadWindowGeometry();
    return;
  }
  if (FWasMaximized) {
    // Restored: the window takes its normal bounds again, frame included.
    FWasMaximized = false;
    RestoreNormalBounds();
    return;
  }
  // When the window manager frames the window, the frame goes around the client area
  // and its corner goes where the program placed the window.
  if (PlaceFrame()) return;
  // The user or the window manager gave the window a new outer size: that size is kept
  // from now on, whatever the program gave before.
  const TRect before = FForm.BoundsRect();
  ReadWindowGeometry();
  if (FForm.Width() != before.Width()) FClientSizeGiven.Width = false;
  if (FForm.Height() != before.Height()) FClientSizeGiven.Height = false;
  RecordNormalBounds();
}

void TWindowPlacement::RestoreNormalBounds() {
  const TRect frame = AskWindowManagerForFrame();
  FPlacedFrame = frame;
  // The bounds still hold the maximised window: the monitor it was maximised on.
  const TRect monitor = MonitorOf(FForm.BoundsRect()).Bounds;
  if (!monitor.IsEmpty() && !(MonitorOf(FNormalBounds).Bounds == monitor)) {
    const TPoint corner = CentredIn(TSize{FNormalBounds.Width(), FNormalBounds.Height()}, monitor);
    FNormalBounds = Bounds(corner.x, corner.y, FNormalBounds.Width(), FNormalBounds.Height());
  }
  const TRect normal = FNormalBounds;
  FForm.StoreBounds(normal);
  const TSize inner = InnerSize(TSize{normal.Width(), normal.Height()}, frame);
  TPlatformWindow* window = FForm.WindowIfMade();
  FMoving = true;
  window->Move(normal.Left, normal.Top);
  window->Resize(inner.cx, inner.cy);
  FMoving = false;
}

void TWindowPlacement::ReadWindowGeometry() { FForm.StoreBounds(FForm.WindowIfMade()->OuterRect()); }

bool TWindowPlacement::PlaceFrame() {
  const TRect frame = AskWindowManagerForFrame();
  if (frame == FPlacedFrame) return false;
  const TSize outer = OuterSizeForFrame(TSize{FForm.Width(), FForm.Height()}, FPlacedFrame, frame, FClientSizeGiven);
  const TSize inner = InnerSize(outer, frame);
  FPlacedFrame = frame;
  FForm.StoreBounds(Bounds(FForm.Left(), FForm.Top(), outer.cx, outer.cy));
  TPlatformWindow* window = FForm.WindowIfMade();
  FMoving = true;
  const TRect now = window->InnerRect();
  if (now.Width() != inner.cx || now.Height() != inner.cy) window->Resize(inner.cx, inner.cy);
  if (PlacedByProgram()) window->Move(FForm.Left(), FForm.Top());
  FMoving = false;
  if (!PlacedByProgram()) {
    const TRect placed = window->OuterRect();
    FForm.StoreBounds(Bounds(placed.Left, placed.Top, FForm.Width(), FForm.Height()));
  }
  RecordNormalBounds();
  return true;
}
