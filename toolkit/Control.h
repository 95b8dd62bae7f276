// Controls: a rectangle on a parent, shown or hidden, painted and messaged.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/Component.h"
#include "toolkit/Font.h"
#include "toolkit/Messages.h"
#include "toolkit/Types.h"

class TControlAccessible;
class TWinControl;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, int X, int Y)>;

class TControl : public TComponent {
  TK_CLASS_NAME(TControl)
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  // Moves and sizes the control; does nothing when nothing differs.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to a shown window.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  const TAnchors& Anchors() const { return FAnchors; }
  void SetAnchors(const TAnchors& Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  TCursor Cursor() const { return FCursor; }
  virtual void SetCursor(TCursor Value) { FCursor = Value; }

  // Asks for a repaint of the control's area.
  virtual void Invalidate();
  // Repaints at once.
  virtual void Update();
  // Moves the control to the end of its parent's paint order.
  void BringToFront();

  // Between the control's client coordinates and the screen's.
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // Where the control's client (0, 0) lies on the screen.
  virtual TPoint ClientOrigin() const;

  // Delivers a message synchronously to WndProc and returns its result.
  std::intptr_t Perform(TMessage& Message);
  std::intptr_t Perform(TMessage&& Message) { return Perform(Message); }
  // Dispatches a message by number to its handler.
  virtual void WndProc(TMessage& Message);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Raises OnClick. Overrides add behaviour around it.
  virtual void Click();

  // What a screen reader calls the control and how it describes it, beyond what its
  // kind tells (what a list is for, what a drawing stands for).
  const std::string& AccessibleName() const { return FAccessibleName; }
  void SetAccessibleName(const std::string& Value);
  const std::string& AccessibleDescription() const { return FAccessibleDescription; }
  void SetAccessibleDescription(const std::string& Value);
  // The control's accessible object, made when first asked for: a program that no
  // screen reader reads never makes one.
  TControlAccessible& Accessible();
  TControlAccessible* AccessibleIfMade() const { return FAccessible.get(); }
  // While a screen reader listens: has it say Text at once, as a notice inside the
  // control (for what changes elsewhere than where the keyboard focus is).
  void Announce(const std::string& Text);

  // Keeps the anchored distances from the current parent size; the toolkit calls this
  // whenever the bounds are set from code and when the parent's size changes.
  void UpdateAnchorRules();
  virtual void AnchorToParentSize(int ParentWidth, int ParentHeight);

 protected:
  virtual void MouseEnter(TCMMouseNotice& Message);
  virtual void MouseLeave(TCMMouseNotice& Message);
  virtual void LButtonDown(TWMMouse& Message);
  virtual void LButtonUp(TWMMouse& Message);
  virtual void MouseMove(TWMMouse& Message);
  virtual void VisibleChanging() {}
  virtual void BoundsChanged() {}
  virtual void ColorChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  // The parent has just made its widget: it is about to be shown for the first time.
  virtual void ParentWidgetMade() {}
  // Makes the accessible object: each kind of control says what it is.
  virtual std::unique_ptr<TControlAccessible> CreateAccessible();
  virtual void AccessibleTextChanged() { RefreshAccessible(); }
  // Tells a listening screen reader what changed since it last read the control.
  void RefreshAccessible();

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  TFont FFont;
  TAnchors FAnchors{akLeft, akTop};
  TAlign FAlign = alNone;
  TCursor FCursor = crDefault;
  bool FMouseDown = false;  // the left button went down on this control and is held

 private:
  friend class TWinControl;
  std::unique_ptr<TControlAccessible> FAccessible;
  std::string FAccessibleName;
  std::string FAccessibleDescription;
  TRect FAnchorOrigin;
  int FAnchorParentWidth = -1;
  int FAnchorParentHeight = -1;
};
