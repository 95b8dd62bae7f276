// A form with one control on it: the setting of the toolkit's tests of one control.
// The control's Qt widget is made when a test first asks for it, so that the control
// can be set up before its widget exists, or after.
#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/qt/QtHandles.h"

template <class TControlClass, class TWidgetClass>
struct ControlOnForm {
  ControlOnForm() { Control->SetParent(Form.get()); }

  // The widget behind the control, as the Qt class it must be; nullptr if it is not.
  TWidgetClass* Widget() const { return qobject_cast<TWidgetClass*>(QtWidgetOf(Control->Handle())); }

  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TControlClass* Control = new TControlClass(Form.get());
};
