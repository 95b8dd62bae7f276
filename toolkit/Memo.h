// A multi-line text box.
#pragma once

#include "toolkit/Strings.h"
#include "toolkit/WinControl.h"

class TMemo : public TWinControl {
  TK_CLASS_NAME(TMemo)
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  // The lines; changing the list updates the box, and the user's edits update the list.
  TStringList& Lines() { return FLines; }
  std::string Text() const { return FLines.Text(); }
  void SetText(const std::string& Value) { FLines.SetText(Value); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  TWidgetKind WidgetKind() const override { return TWidgetKind::Memo; }
  void WidgetCreated(TPlatformWidget& Widget) override;
  void WndProc(TMessage& Message) override;

 private:
  void LinesChanged();
  TStringList FLines;
  bool FReadOnly = false;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FTakingEdit = false;  // the lines are taking the user's edit, which the box already shows
};
