#include "toolkit/Edit.h"

#include "toolkit/Strings.h"

namespace {
// The longest text a box holds, when MaxLength sets no limit of its own.
constexpr int kLongestText = 32767;

// The length limit a box keeps to: MaxLength, or with none the longest text a box holds.
int BoxLimit(int MaxLength) { return MaxLength > 0 ? MaxLength : kLongestText; }

// The text cut to the box's length limit, counted in UTF-16 units as the box counts.
std::string Limited(const std::string& Text, int MaxLength) { return TruncateUtf16(Text, BoxLimit(MaxLength)); }
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 121;
  FHeight = 21;
  FColor = clWindow;
  FTabStop = true;
}

void TEdit::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetMaxLength(BoxLimit(FMaxLength));
  Widget.SetText(FText);
}

void TEdit::SetText(const std::string& Value) {
  FText = Limited(Value, FMaxLength);
  Mirror([this](TPlatformWidget& w) { w.SetText(FText); });
}

void TEdit::SetMaxLength(int Value) {
  FMaxLength = Value;
  FText = Limited(FText, Value);
  Mirror([Value](TPlatformWidget& w) { w.SetMaxLength(BoxLimit(Value)); });
}

void TEdit::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  if (Key != 0) Handle()->TypeKey(Key);
}

void TEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHAR: {
      // A handler that fails swallows the key.
      auto& typed = static_cast<TWMChar&>(Message);
      char key = typed.CharCode;
      typed.CharCode = 0;
      if (OnKeyPress) OnKeyPress(this, key);
      typed.CharCode = key;
      break;
    }
    case CN_TEXTCHANGED:
      FText = static_cast<TCNTextChanged&>(Message).Text;
      if (OnChange) OnChange(this);
      break;
    default: TWinControl::WndProc(Message); break;
  }
}
