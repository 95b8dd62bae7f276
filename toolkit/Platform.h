// The one boundary between the toolkit's portable classes and the windowing system
// below them. The portable classes ask for everything on the screen through these
// interfaces, in plain types; the platform reports what happens there as numbered
// messages (Messages.h) to the TMessageClient of the widget, window or timer it
// concerns, each event once. toolkit/qt/ implements the platform with Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Accessible.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Font.h"
#include "toolkit/Messages.h"
#include "toolkit/RtfDocument.h"
#include "toolkit/Surface.h"
#include "toolkit/Types.h"

// Whatever the platform reports to: a windowed control, a form, a timer's window. The
// platform also asks it about itself this way, with a message whose record the
// receiver fills in.
class TMessageClient {
 public:
  // Handles one message from the platform; nothing the handler raises comes back out.
  virtual void PlatformMessage(TMessage& Message) = 0;

 protected:
  ~TMessageClient() = default;
};

// The kinds of widget a windowed control can stand on.
enum class TWidgetKind : std::uint8_t {
  Custom,     // the control paints it (WM_PAINT) and takes its mouse input
  Button,     // reports CN_CLICKED
  Edit,       // one line; asks WM_CHAR for each typed character, reports CN_TEXTCHANGED
  ComboBox,   // a list with an editable field; reports CN_ITEMCHOSEN and CN_TEXTCHANGED
  Memo,       // plain lines; reports CN_TEXTCHANGED
  RichText,   // a formatted document, shown read-only or not
  StatusBar,  // one panel of text
};

// A widget of the platform: the screen side of one windowed control. The control keeps
// its state in its own fields and mirrors each change here; the widget reports the
// user's doing back as messages. A widget's position is in its parent's client area.
class TPlatformWidget {
 public:
  virtual ~TPlatformWidget() = default;

  // Nothing more reaches the client, which is going away.
  virtual void DetachClient() = 0;

  // Placement and look. Without a parent the widget has nowhere to show and stays hidden.
  virtual void SetParent(TPlatformWidget* Parent) = 0;
  virtual void SetBounds(const TRect& Bounds) = 0;
  virtual void SetVisible(bool Visible) = 0;
  // Whether it is on the screen: visible, and its parents too.
  virtual bool IsShowing() const = 0;
  virtual void StackUnder(TPlatformWidget& Sibling) = 0;
  virtual void Raise() = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  virtual void SetFont(const TFont& Font) = 0;
  virtual void SetColor(TColor Color) = 0;
  virtual void SetCursor(TCursor Cursor) = 0;
  virtual void SetTabStop(bool TabStop) = 0;
  virtual void SetFocus() = 0;
  // Asks for a repaint of the whole widget, or of R (client coordinates), later;
  // Repaint paints at once.
  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const TRect& R) = 0;
  virtual void Repaint() = 0;
  // Where the widget's (0, 0) lies on the screen.
  virtual TPoint ScreenOrigin() const = 0;

  // The content of the standard kinds; a kind leaves alone what it does not show.
  virtual void SetText(const std::string& Text) = 0;
  virtual void SetReadOnly(bool ReadOnly) = 0;
  virtual void SetMaxLength(int MaxLength) = 0;  // in UTF-16 units, at least 1
  virtual void SetScrollBars(TScrollStyle ScrollBars) = 0;
  virtual void SetWordWrap(bool WordWrap) = 0;
  virtual void SetItems(const std::vector<std::string>& Items) = 0;
  // Selects the entry (-1: none) and shows Text in the field, leaving the user's cursor
  // where it is when the text does not change.
  virtual void SetSelection(int ItemIndex, const std::string& Text) = 0;
  virtual void SetDropDownCount(int Count) = 0;
  virtual void SetDefault(bool Default) = 0;  // a button's heavier frame
  virtual void SetBevel(bool Bevel) = 0;      // a status panel's sunken frame
  // The formatted document; a hidden widget lays it out when it is first shown.
  virtual void SetDocument(std::shared_ptr<const RtfDocument> Document, const TFont& Font) = 0;
  // Types a character that has already been through WM_CHAR, as the key that types it.
  virtual void TypeKey(char Key) = 0;
  // What a screen reader calls the widget and how it describes it; empty leaves the
  // widget's own (a button's caption, a list's entry).
  virtual void SetAccessibleText(const std::string& Name, const std::string& Description) = 0;
};

enum class TWindowKind : std::uint8_t {
  Normal,  // caption with minimise, maximise and close boxes
  Dialog,  // caption and close box
  Tool,    // small caption and close box
};

class TPlatformWindow;

struct TWindowStyle {
  TWindowKind Kind = TWindowKind::Normal;
  bool StayOnTop = false;
  // The window this one belongs to: the window manager keeps it above its owner and
  // minimises it with it, and it has no task bar entry of its own. None for the main window.
  TPlatformWindow* Owner = nullptr;
};

// One entry of a menu bar: Command comes back in WM_COMMAND when the entry is picked.
struct TMenuEntry {
  std::string Caption;  // "&" marks the mnemonic letter
  int Command = 0;
  bool Checked = false;
  std::vector<TMenuEntry> Items;  // a submenu when not empty
};

// A top-level window of the platform, behind one form. Rectangles are in screen
// coordinates: the outer one includes the window manager's frame, the inner one is the
// window without it (its menu bar included).
class TPlatformWindow {
 public:
  virtual ~TPlatformWindow() = default;

  virtual void DetachClient() = 0;
  // The client area, where the form's controls live; it reports to the same client.
  virtual TPlatformWidget& ClientArea() = 0;

  virtual void SetTitle(const std::string& Title) = 0;
  virtual void SetStyle(const TWindowStyle& Style) = 0;
  // The smallest inner size the user can give the window.
  virtual void SetMinimumSize(int Width, int Height) = 0;
  // Moves the outer corner; sizes the inner rectangle.
  virtual void Move(int Left, int Top) = 0;
  virtual void Resize(int Width, int Height) = 0;
  // The outer rectangle holds the frame as AskFrame gives it.
  virtual TRect OuterRect() const = 0;
  virtual TRect InnerRect() const = 0;
  // The frame's left, top, right and bottom widths: the one the window manager has put
  // around the window, or before the window is framed the one it will put. The first
  // time for windows of a style, that means asking the window manager and waiting for
  // its answer (up to 100 ms).
  virtual TRect AskFrame() const = 0;
  virtual int MenuBarHeight() const = 0;

  virtual bool IsVisible() const = 0;
  virtual TWindowState State() const = 0;
  // Shows the window in its current state; SetState shows it in the given one.
  virtual void Show() = 0;
  virtual void SetState(TWindowState State) = 0;
  virtual void Hide() = 0;
  virtual void BringToFront() = 0;
  virtual void Activate() = 0;
  // Whether the pointer is over the window, frame and caption included. When the pointer
  // leaves that outer rectangle the window reports WM_MOUSELEAVE, also when it leaves
  // through the frame, which belongs to the window manager.
  virtual bool ContainsPointer() const = 0;

  // The menu bar: at once, or from the message loop (a change made from inside a menu
  // command must leave the bar alone until the command has returned). No entries: no bar.
  virtual void SetMenuBar(const std::vector<TMenuEntry>& Entries) = 0;
  virtual void SetMenuBarLater(const std::vector<TMenuEntry>& Entries) = 0;
  virtual void SetMenuChecked(int Command, bool Checked) = 0;
};

// One monitor of the desktop. Its bounds are in the desktop's coordinates, in logical
// pixels (the layout unit, 96 to the inch at a scale of 1); Scale is the number of
// device pixels that one logical pixel takes on it (1.5 at 150 %).
struct TMonitor {
  TRect Bounds;
  double Scale = 1.0;
};

// The services of the windowing system as a whole.
class TPlatform {
 public:
  virtual ~TPlatform() = default;

  // The message loop. Initialize comes first; Finalize ends what Initialize began.
  virtual void Initialize(int& Argc, char** Argv) = 0;
  virtual void Finalize() = 0;
  virtual void Run() = 0;
  virtual void ProcessMessages() = 0;
  // Ends the loop whatever windows are open.
  virtual void Quit() = 0;
  virtual std::string ApplicationName() const = 0;
  // The icon of every window, from a resource path such as ":/icon.bmp".
  virtual void SetIcon(const std::string& ResourcePath) = 0;
  // The name of the desktop entry that launches the program, which desktops match its
  // windows against.
  virtual void SetDesktopFileName(const std::string& Name) = 0;

  virtual std::unique_ptr<TPlatformWidget> CreateWidget(TWidgetKind Kind, TMessageClient& Client) = 0;
  // A hidden window of the style (SetStyle changes it later).
  virtual std::unique_ptr<TPlatformWindow> CreateWindow(TMessageClient& Client, const TWindowStyle& Style) = 0;
  // From now on a window of the kind last asked for is made ahead while the program is
  // idle, for the next form that needs one (asked once a window has been painted and its
  // idle work is done).
  virtual void MakeWindowsAhead() = 0;
  // Tab moves through the widgets in this order.
  virtual void ChainFocus(const std::vector<TPlatformWidget*>& Widgets) = 0;

  // WM_TIMER naming Id to the client every Period ms; returns 0 when no timer can be had.
  virtual int StartTimer(TMessageClient& Client, std::uintptr_t Id, unsigned Period) = 0;
  virtual void StopTimer(int Timer) = 0;

  // The desktop's monitors, the primary one first; empty only without a display. When
  // they change (one comes or goes, or changes its size or place), every window reports
  // WM_DISPLAYCHANGE once the change is complete.
  virtual std::vector<TMonitor> Monitors() const = 0;
  // The frame widths (left, top, right, bottom) that the window manager puts around a
  // window of this style in its normal state, when known without waiting for the window
  // manager: as seen on a window of the style it has framed, or as it answered for a made
  // one. Else false: a made window's AskFrame() asks and waits for the answer.
  virtual bool WindowFrameKnown(const TWindowStyle& Style, TRect& Frame) = 0;
  // The mouse position in screen coordinates.
  virtual TPoint CursorPos() const = 0;

  // Text in a font without antialiasing: its size, and drawn with its top-left corner at
  // At (surface coordinates) in the font's colour, clipped to Clip.
  virtual TSize TextExtent(const TFont& Font, const std::string& Text) const = 0;
  virtual void DrawText(const TSurface& Surface, const TRect& Clip, TPoint At, const TFont& Font,
                        const std::string& Text) const = 0;

  // A file's bytes, or a resource's (":/name"); false when there is none.
  virtual bool ReadFile(const std::string& Path, std::vector<std::uint8_t>& Bytes) const = 0;
  // The pixels of a BMP file's bytes as a Rgb32 surface; false when they are no picture.
  virtual bool DecodeBmp(const std::vector<std::uint8_t>& Bytes, TPixelBuffer& Pixels) const = 0;

  // A modal message box; returns the answer (TModalResult).
  virtual int ShowMessageBox(const TMessageBoxRequest& Request) = 0;

  // Whether an accessibility client (a screen reader) listens: only then are changes
  // worth telling. The platform asks a windowed control for its accessible object with
  // WM_GETOBJECT when a client asks about its widget.
  virtual bool AccessibilityActive() const = 0;
  virtual void AccessibleChanged(TAccessible& Object, const TAccessibleChange& Change) = 0;
  // The object is going away: the platform forgets it.
  virtual void AccessibleGone(TAccessible& Object) = 0;
};

// The platform the program runs on.
TPlatform& Platform();
