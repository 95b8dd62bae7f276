// Where a form's window stands on the screen and how large it is, kept in step with the
// window manager: the frame it puts around the window, the moves and resizes that come
// back from the program's own, maximising and restoring, where a window opens, and on
// which monitor.
#pragma once

#include "toolkit/FrameGeometry.h"
#include "toolkit/Screen.h"
#include "toolkit/Types.h"

class TForm;
class TPlatformWindow;

// The corner that puts Window inside Area, with one correction per axis: a window
// before Area's start moves to it, else one past its end moves back to end there. A
// window larger than Area thus starts before Area on that axis.
TPoint KeptInside(const TRect& Window, const TRect& Area);
// The corner that centres a rectangle of Size in Area.
TPoint CentredIn(TSize Size, const TRect& Area);
// The monitor that holds the middle of R (the nearest one when none does).
TMonitor MonitorOf(const TRect& R);
// The window that Form belongs to: the application's main form, or before there is one
// the nearest form among Form's owners; none for the main window itself.
const TForm* MainWindowOf(const TForm& Form);
// The monitor of Form's main window, or of Form itself when it has none.
TMonitor MainWindowMonitor(const TForm& Form);

// The placement of one form's window. The form's Left, Top, Width and Height are its
// outer rectangle, frame included; the window takes them when it is made and shown, and
// what the window system reports back is taken into them here. Reading the frame never
// waits: the window manager is asked only where the window is made, put, shown or moved,
// or changes its style or state (AskWindowManagerForFrame).
class TWindowPlacement {
 public:
  explicit TWindowPlacement(TForm& Form) : FForm(Form) {}
  TWindowPlacement(const TWindowPlacement&) = delete;
  TWindowPlacement& operator=(const TWindowPlacement&) = delete;

  // The frame's left, top, right and bottom widths that the form's sizes are worked out
  // with: once the window is made, as the window manager last said; before, the one it
  // gives windows of the form's style when that is known without waiting, else none.
  TRect Frame() const;
  // Bounds in the normal (not maximised) state.
  TRect NormalBounds() const { return FNormalBounds; }
  // The form's bounds now are its normal bounds.
  void RecordNormalBounds();

  // The program gives the form new outer bounds (which differ from the old ones).
  void BoundsGiven(const TRect& Bounds);
  // The program gave the width or height as a client size: that axis keeps its client
  // size when the frame turns out otherwise, until an outer size is given.
  void KeepClientWidth() { FClientSizeGiven.Width = true; }
  void KeepClientHeight() { FClientSizeGiven.Height = true; }

  // Where the window opens as it is shown; Appearing: it was hidden. The first time, as
  // the form's position says: centred on its monitor, or over the main window; a window
  // of the main window at the default position centred on the main window's monitor.
  // Shown again, a window the program placed by its position is placed so again when it
  // is not on the main window's monitor any more, and any other one that does not lie
  // wholly on one monitor is kept on the main window's monitor.
  void PlaceForShow(bool Appearing);
  // Moves the window, once per axis, so that it lies on the monitor that holds At (the
  // nearest one when none does).
  void KeepOnMonitorAt(TPoint At);
  // The monitors changed: a shown window that no longer lies wholly on one monitor is
  // kept on the main window's monitor.
  void DisplayChanged();

  // The window was just made: the sizes worked out for the frame assumed before are
  // fitted to the frame the window manager says it gets.
  void WindowMade();
  // The window's style or state changed: a hidden window's frame is asked for again
  // (a shown one reports its new frame as it moves).
  void FrameMayHaveChanged();
  // Moves and sizes the window to the form's bounds.
  void PutWindow();
  // Shows the window in its normal state. One that appears stands where it was placed,
  // sized for the frame it was to get; a frame other than that is fitted.
  void ShowWindow(bool Appearing);
  // The window moved or changed its size on the screen (the user or the window manager).
  void WindowMoved();

 private:
  // The frame as the window manager has it now. Before the window is first framed this
  // is the frame it gives windows of the style, which the first time means asking it
  // with a window made for the question and waiting for the answer (up to 100 ms).
  TRect AskWindowManagerForFrame();
  // Whether the program chose where the window stands, rather than the window manager.
  bool PlacedByProgram() const;
  // Reads the window's outer rectangle into the bounds.
  void ReadWindowGeometry();
  // When the frame now known differs from the one last placed for: fits the window to
  // it (the client size kept where the program gave it, else the outer size), moves the
  // frame's corner to Left, Top and returns true.
  bool PlaceFrame();
  // Back from maximised: the normal bounds again, as an outer rectangle, centred on the
  // monitor the window was maximised on when they lie on another one.
  void RestoreNormalBounds();
  // Whether the form's position rule (centred on a monitor or over the main window)
  // says where the window opens, and putting it there.
  bool PlacedByPosition() const;
  void PlaceByPosition();
  // Moves the window, once per axis, so that it lies inside Area.
  void KeepInside(const TRect& Area);

  TForm& FForm;
  TRect FNormalBounds;
  // The frame the sizes are worked out with; before the window is made, an assumption
  // made the first time the frame is read (FFrameAssumed).
  mutable TRect FFrame;
  mutable bool FFrameAssumed = false;
  TRect FPlacedFrame;  // the frame's widths at the last placement
  TClientSizeGiven FClientSizeGiven;  // the sizes last given as client sizes
  bool FPlacedByProgram = false;
  bool FMoving = false;  // the window's reports of our own move and resize are no news
  bool FWasMaximized = false;
  bool FShownOnce = false;
};
