/*
 * Push button whose caption and default flag live in fields: WidgetCreated copies them to a new
 * widget, the setters mirror later changes, and CN_CLICKED becomes Click.
 */
#include "toolkit/Button.h"

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  FTabStop = true;
}

// The base runs first, then the fresh widget gets the stored caption and default look.
void TButton::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetText(FCaption);
  Widget.SetDefault(FDefault);
}

void TButton::SetCaption(const std::string& Value) {
  FCaption = Value;
  Mirror([this](TPlatformWidget& w) { w.SetText(FCaption); });
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  // Only the look: the form answers Enter for its default button (CM_DIALOGKEY).
  Mirror([Value](TPlatformWidget& w) { w.SetDefault(Value); });
}

void TButton::WndProc(TMessage& Message) {
  if (Message.Msg == CN_CLICKED)
    Click();
  else
    TWinControl::WndProc(Message);
}
