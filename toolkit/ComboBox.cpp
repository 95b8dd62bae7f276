#include "toolkit/ComboBox.h"

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 145;
  FHeight = 21;
  FColor = clWindow;
  FTabStop = true;
  FItems.OnChange = [this] { ItemsChanged(); };
}

TComboBox::~TComboBox() { FItems.OnChange = nullptr; }

void TComboBox::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetDropDownCount(FDropDownCount);
  Widget.SetItems(FItems.Items());
  Widget.SetSelection(FItemIndex, FText);
}

void TComboBox::MirrorSelection() {
  Mirror([this](TPlatformWidget& w) { w.SetSelection(FItemIndex, FText); });
}

void TComboBox::ItemsChanged() {
  // The selected entry stays selected while it keeps its place; otherwise the field
  // keeps its text and selects the entry that matches it, if any. Emptying the list
  // empties the field.
  if (FItemIndex < 0 || FItemIndex >= FItems.Count() || FItems.Strings(FItemIndex) != FText)
    FItemIndex = FItems.IndexOf(FText);
  if (FItemIndex >= 0)
    FText = FItems.Strings(FItemIndex);
  else if (FItems.Count() == 0)
    FText.clear();
  Mirror([this](TPlatformWidget& w) { w.SetItems(FItems.Items()); });
  MirrorSelection();
}

void TComboBox::Select(int Index) {
  // Selecting shows the entry in the field; selecting none (or no entry) empties it.
  FItemIndex = Index >= 0 && Index < FItems.Count() ? Index : -1;
  FText = FItemIndex >= 0 ? FItems.Strings(FItemIndex) : std::string();
}

void TComboBox::SetItemIndex(int Value) {
  Select(Value);
  MirrorSelection();
}

void TComboBox::SetText(const std::string& Value) {
  FItemIndex = FItems.IndexOf(Value);
  FText = Value;
  MirrorSelection();
}

void TComboBox::SetDropDownCount(int Value) {
  FDropDownCount = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetDropDownCount(Value); });
}

void TComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_ITEMCHOSEN: {
      // The widget shows the choice already.
      Select(static_cast<TCNItemChosen&>(Message).Index);
      if (OnChange) OnChange(this);
      break;
    }
    case CN_TEXTCHANGED:
      // The typed text selects the entry it names (letter case aside), or none; the
      // field keeps exactly what the user typed.
      FText = static_cast<TCNTextChanged&>(Message).Text;
      FItemIndex = FItems.IndexOf(FText);
      MirrorSelection();
      if (OnChange) OnChange(this);
      break;
    default: TWinControl::WndProc(Message); break;
  }
}
