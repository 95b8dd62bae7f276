// A push button. A default button answers Enter in its form, a cancel button Esc.
#pragma once

#include <string>

#include "toolkit/WinControl.h"

class TButton : public TWinControl {
  TK_CLASS_NAME(TButton)
 public:
  explicit TButton(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }

 protected:
  TWidgetKind WidgetKind() const override { return TWidgetKind::Button; }
  void WidgetCreated(TPlatformWidget& Widget) override;
  void WndProc(TMessage& Message) override;

 private:
  std::string FCaption;
  bool FDefault = false;
  bool FCancel = false;
};
