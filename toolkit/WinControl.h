// Controls with a window of their own, standing on a platform widget. They hold child
// controls, paint the windowless ones, and route mouse notices to them.
#pragma once

#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Platform.h"

class TCanvas;
class TGraphicControl;

class TWinControl : public TControl, protected TMessageClient {
  TK_CLASS_NAME(TWinControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  // Cuts the widget off from this control: no platform event reaches it any more.
  void BeforeDestruction() override;

  // Child controls in paint order, windowless and windowed alike.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  int IndexOfControl(const TControl* C) const;
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);
  void MoveControlToEnd(TControl* C);

  // The widget behind the control, made on first use (with its parent's before it).
  // The control's fields hold its state, and the widget mirrors them: a control that
  // is never shown, or not shown yet, costs no widget. Making a widget makes the
  // widgets of its visible windowed children; a hidden child gets its own when shown.
  TPlatformWidget* Handle();
  bool HandleAllocated() const { return FWidget != nullptr; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool Value) override;
  void SetParent(TWinControl* AParent) override;
  bool Showing() const override;
  void Invalidate() override;
  void Update() override;
  void SetCursor(TCursor Value) override;
  // Repaints the given area of this control's surface.
  void InvalidateRect(const TRect& R);

  // Keyboard focus.
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // Whether C is this control or lies inside it.
  bool ContainsControl(const TControl* C) const;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Lays out aligned children and applies anchors after a size change.
  void AlignControls();

  // The toolkit's paint pass over Damaged (client coordinates): erase, PaintWindow, then
  // the windowless children. It draws straight onto Target's surface, with Target's
  // map from this control's logical pixels to the surface's device pixels.
  void PaintHandler(TCanvas& Target, const TRect& Damaged);
  // The windowless child under the mouse, if any; cleared when it is hidden or removed.
  TControl* MouseControl() const { return FMouseControl; }
  // Called by the form when focus moves in or out of this control's subtree.
  void DoEnter();
  void DoExit();

  // When set, invalidation does not erase the background first.
  bool Opaque() const { return FOpaque; }
  void SetOpaque(bool Value) { FOpaque = Value; }

 protected:
  void WndProc(TMessage& Message) override;
  // The platform's messages, each handled once, through the application's error report.
  void PlatformMessage(TMessage& Message) override;

  // The kind of widget the control stands on.
  virtual TWidgetKind WidgetKind() const { return TWidgetKind::Custom; }
  // Makes the widget; a form makes its window around it.
  virtual TPlatformWidget* CreateWidget();
  // Gives a new widget the control's whole state; each kind adds its own fields.
  virtual void WidgetCreated(TPlatformWidget& Widget);
  // Runs F on the widget when it exists: a setter mirrors its field this way.
  template <class Fn>
  void Mirror(Fn&& F) {
    if (FWidget != nullptr) F(*FWidget);
  }

  // Paints the control's own surface. Only controls with a canvas draw anything.
  virtual void PaintWindow(TCanvas& Canvas, const TRect& Damaged);
  // Applies the current bounds and visibility to the widget.
  virtual void SyncWidgetGeometry();
  // The widget was resized by the platform (a layout or the user).
  virtual void WMSize(TWMSize& Message);
  void ColorChanged() override;
  void EnabledChanged() override;
  void FontChanged() override;
  // The widget takes the control's accessible name and description.
  void AccessibleTextChanged() override;
  virtual void ChildVisibilityChanged(TControl* Child);
  // Orders the focus chain of the children that have widgets by their tab order.
  void ApplyChildTabOrder();
  // A mouse message in this control's client coordinates, to Target in its own, or to
  // this control itself when there is no target.
  void DeliverMouse(TControl* Target, TWMMouse& Message);
  // Takes every child control off this one without freeing it.
  void TakeOffChildren();
  // Tells a listening screen reader that the children came, went or moved.
  void AccessibleChildrenChanged();

  TPlatformWidget* FWidget = nullptr;
  std::vector<TControl*> FControls;
  TControl* FMouseControl = nullptr;
  TControl* FCaptureControl = nullptr;
  int FTabOrder = -1;
  bool FTabStop = false;
  bool FTabStopSet = false;  // SetTabStop was called: the widget's focus follows FTabStop
  bool FOpaque = false;

 private:
  // The paint pass itself, onto Surface, where Map puts this control's logical pixels.
  void PaintSurface(const TSurface& Surface, const TDeviceMap& Map, const TRect& Damaged);
  // Makes the widget of a control whose parent has one (or that has no parent), with
  // the widgets of its visible windowed children, and orders the focus chain.
  void CreateHandle();
  // The making itself; each control orders its own children's focus chain once.
  void MakeWidgets();
  // Mouse input from the widget: to the windowless child under the mouse or holding it.
  void RouteMouse(TWMMouse& Message);
  // The mouse left the widget: the child under it is left first.
  void WMMouseLeave();
  // The widget took the keyboard focus: the form follows.
  void WMSetFocus();

  friend class TControl;
};
