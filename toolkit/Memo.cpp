/*
 * Keeps a multi-line text box and its line list in step both ways. A change to the list pushes the
 * joined text into the widget. The widget's text-change notice writes the text back into the list,
 * with a flag stopping that write from echoing to the widget again. Settings made before the
 * widget exists are stored and handed to it when it is made.
 */
#include "toolkit/Memo.h"

namespace {
// The lines as the box shows them: one after the other, separated by line breaks.
std::string JoinLines(const TStringList& Lines) {
  std::string text;
  // For example, lines "a" and "b" join to "a\nb", and an empty list joins to an empty string.
  for (size_t i = 0; i < Lines.Items().size(); ++i) {
    if (i > 0) text += '\n';
    text += Lines.Items()[i];
  }
  return text;
}
}  // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 185;
  FHeight = 89;
  FColor = clWindow;
  FTabStop = true;
  FLines.OnChange = [this] { LinesChanged(); };
}

// The list is destroyed after this body, so clearing its handler keeps any change during that
// teardown from calling into the dying memo.
TMemo::~TMemo() { FLines.OnChange = nullptr; }

// A widget made after the settings changed takes the stored values here.
void TMemo::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetReadOnly(FReadOnly);
  Widget.SetWordWrap(FWordWrap);
  Widget.SetScrollBars(FScrollBars);
  Widget.SetText(JoinLines(FLines));
}

void TMemo::LinesChanged() {
  if (!FTakingEdit) Mirror([this](TPlatformWidget& w) { w.SetText(JoinLines(FLines)); });
}

void TMemo::WndProc(TMessage& Message) {
  if (Message.Msg != CN_TEXTCHANGED) {
    TWinControl::WndProc(Message);
    return;
  }
  // While this is set, LinesChanged does not send back to the widget the text it already shows.
  FTakingEdit = true;
  FLines.SetText(static_cast<TCNTextChanged&>(Message).Text);
  FTakingEdit = false;
}

void TMemo::SetReadOnly(bool Value) {
  FReadOnly = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetReadOnly(Value); });
}

void TMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetScrollBars(Value); });
}

void TMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetWordWrap(Value); });
}
