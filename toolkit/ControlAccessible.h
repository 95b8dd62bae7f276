// The accessible object of a control: what the control is, read from the control
// each time a screen reader asks. A kind of control that says more than a generic
// control does (a label's text, a check box's state) makes a subclass of its own.
#pragma once

#include <memory>
#include <string>

#include "toolkit/Accessible.h"

class TControl;
class TAccessibleNotice;

// What an object read when it was last reported, so that a later reading can tell
// what has changed since.
struct TAccessibleReading {
  std::string Name;
  std::string Description;
  TAccessibleStates States = 0;
  static TAccessibleReading Of(const TAccessible& Object);
};

// Tells the platform what changed on Object since Last, and keeps the new reading.
void ReportAccessibleChanges(TAccessible& Object, TAccessibleReading& Last);

class TControlAccessible : public TAccessible {
 public:
  explicit TControlAccessible(TControl& Control);
  // Tells the platform that the object is gone.
  virtual ~TControlAccessible();
  TControlAccessible(const TControlAccessible&) = delete;
  TControlAccessible& operator=(const TControlAccessible&) = delete;

  // A generic control: a pane when it has a window (the client area of a window when
  // it is one), a picture when it has none; named and described as the control says.
  TAccessibleRole Role() const override;
  std::string Name() const override;
  std::string Description() const override;
  // Invisible while not on the screen, disabled while disabled.
  TAccessibleStates States() const override;
  TRect ScreenBounds() const override;
  TAccessible* Parent() const override;
  // A windowed control's children in child order, leaving out windowed ones that are
  // not on the screen yet (they have no widget); then the notice, once there is one.
  int ChildCount() const override;
  TAccessible* Child(int Index) const override;
  bool Windowed() const override;
  TPlatformWidget* Widget() const override;
  bool Pressable() const override { return false; }
  // Runs DoPress through the application's error report, as a click would run.
  void Press() override;

  // Records what a screen reader reads now; the control calls it once the object is made.
  virtual void Remember();
  // While a screen reader listens: tells it what changed since the last reading.
  virtual void Refresh();
  // While a screen reader listens: tells it that the children changed.
  void ChildrenChanged();
  // While a screen reader listens: has it say Text at once, through a notice that
  // appears as this object's last child (and stays there until the next one).
  void Announce(const std::string& Text);

 protected:
  // The name or description the control was given, else Fallback (what the kind of
  // control reads when it was given none).
  std::string NameOr(const std::string& Fallback) const;
  std::string DescriptionOr(const std::string& Fallback) const;
  // What a press does; the default clicks the control.
  virtual void DoPress();
  // Whether anything is worth telling: a screen reader listens and the control is not
  // being destroyed.
  bool Listening() const;
  // The control, as the kind the subclass was made for.
  template <class T>
  T& ControlAs() const {
    return static_cast<T&>(FControl);
  }

 private:
  // The child controls a screen reader can meet.
  int ControlChildCount() const;

  TControl& FControl;
  TAccessibleReading FLast;
  std::unique_ptr<TAccessibleNotice> FNotice;
};
