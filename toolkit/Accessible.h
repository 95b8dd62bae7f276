// What a screen reader learns of the program: every control, and every part of one
// that has no control of its own (a switch in a bank), answers as an accessible
// object. The platform asks for these objects only when an accessibility client asks
// it, and the portable side tells it of their changes while one listens.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Types.h"

class TPlatformWidget;

enum class TAccessibleRole : std::uint8_t {
  Client,      // the client area of a window
  Pane,        // a container of other controls
  Grouping,    // controls that belong together, read as one
  Graphic,     // a picture
  StaticText,  // text to read, such as a label
  Button,      // something pressed to act
  CheckBox,    // something on or off
  Notice,      // something told to the reader once, as it appears
};

enum TAccessibleStateFlag : unsigned {
  asInvisible = 1u << 0,
  asDisabled = 1u << 1,
  asCheckable = 1u << 2,
  asChecked = 1u << 3,
  asExpandable = 1u << 4,  // opens something; asExpanded while that is open
  asExpanded = 1u << 5,
  asReadOnly = 1u << 6,
};
using TAccessibleStates = unsigned;

// What changed on an object since a screen reader last read it.
struct TAccessibleChange {
  bool Name = false;
  bool Description = false;
  bool Children = false;         // added, removed or reordered
  TAccessibleStates States = 0;  // the flags that changed
  bool Any() const { return Name || Description || Children || States != 0; }
};

class TAccessible {
 public:
  virtual TAccessibleRole Role() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string Description() const = 0;
  virtual TAccessibleStates States() const = 0;
  // Where the object lies on the screen.
  virtual TRect ScreenBounds() const = 0;
  // The object that holds this one; nullptr for a window's client area.
  virtual TAccessible* Parent() const = 0;
  virtual int ChildCount() const = 0;
  virtual TAccessible* Child(int Index) const = 0;
  // A windowed control stands on a widget, which the platform describes itself
  // (with the name and description given to it); Widget() is nullptr until the
  // control has one. Windowless objects are described entirely by this interface.
  virtual bool Windowed() const = 0;
  virtual TPlatformWidget* Widget() const = 0;
  // Press does what a click on the object does, when Pressable.
  virtual bool Pressable() const = 0;
  virtual void Press() = 0;

 protected:
  ~TAccessible() = default;
};

// A windowless object without children of its own that nothing presses, such as a
// switch of a bank or a notice.
class TAccessibleLeaf : public TAccessible {
 public:
  int ChildCount() const override { return 0; }
  TAccessible* Child(int) const override { return nullptr; }
  bool Windowed() const override { return false; }
  TPlatformWidget* Widget() const override { return nullptr; }
  bool Pressable() const override { return false; }
  void Press() override {}

 protected:
  ~TAccessibleLeaf() = default;
};
