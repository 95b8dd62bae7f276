/*
 * Keeps the panel text and bevel in fields and mirrors each change to the platform widget;
 * WidgetCreated pushes both stored values, so settings made before the widget exists still apply.
 */
#include "toolkit/StatusBar.h"

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 185;
  FHeight = 19;
}

void TStatusBar::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetText(FText);
  Widget.SetBevel(FPanelBevel);
}

void TStatusBar::SetPanelText(const std::string& Value) {
  FText = Value;
  Mirror([this](TPlatformWidget& w) { w.SetText(FText); });
}

void TStatusBar::SetPanelBevel(bool Value) {
  FPanelBevel = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetBevel(Value); });
}
