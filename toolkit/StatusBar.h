// A status bar with one panel of text.
#pragma once

#include <string>

#include "toolkit/WinControl.h"

class TStatusBar : public TWinControl {
  TK_CLASS_NAME(TStatusBar)
 public:
  explicit TStatusBar(TComponent* AOwner);

  const std::string& PanelText() const { return FText; }
  void SetPanelText(const std::string& Value);
  // A panel without bevel shows flat.
  bool PanelBevel() const { return FPanelBevel; }
  void SetPanelBevel(bool Value);

 protected:
  TWidgetKind WidgetKind() const override { return TWidgetKind::StatusBar; }
  void WidgetCreated(TPlatformWidget& Widget) override;

 private:
  std::string FText;
  bool FPanelBevel = false;
};
