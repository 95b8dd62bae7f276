// A drop-down list with an editable text field.
#pragma once

#include <string>

#include "toolkit/Strings.h"
#include "toolkit/WinControl.h"

class TComboBox : public TWinControl {
  TK_CLASS_NAME(TComboBox)
 public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  // The entries; changing the list updates the drop-down.
  TStringList& Items() { return FItems; }
  void SetItems(const TStringList& Value) { FItems.Assign(Value); }
  // -1 when no entry is selected. Setting it from code raises no OnChange.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int ItemHeight = 13;
  // How many entries the open drop-down shows at most.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);

  // Raised only by the user: choosing an entry or typing into the field.
  TNotifyEvent OnChange;

 protected:
  TWidgetKind WidgetKind() const override { return TWidgetKind::ComboBox; }
  void WidgetCreated(TPlatformWidget& Widget) override;
  void WndProc(TMessage& Message) override;

 private:
  void ItemsChanged();
  // Takes entry Index as the selection (none when out of range) and its text as the field's.
  void Select(int Index);
  // Shows the selection and the field's text in the widget.
  void MirrorSelection();
  TStringList FItems;
  int FItemIndex = -1;
  std::string FText;
  int FDropDownCount = 8;
};
