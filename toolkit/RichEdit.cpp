/*
 * Holds a rich-text box's RTF text, the font that was current when it was loaded, and the parsed
 * document, and passes them to a RichText widget. Setters store a value in the control's fields
 * and hand it to Mirror. WidgetCreated gives a newly made widget the stored read-only flag, the
 * scroll bars and, when any RTF was loaded, the document.
 */
#include "toolkit/RichEdit.h"

#include "toolkit/RtfReader.h"

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 185;
  FHeight = 89;
  FColor = clWindow;
  FTabStop = true;
}

void TRichEdit::WidgetCreated(TPlatformWidget& Widget) {
  TWinControl::WidgetCreated(Widget);
  Widget.SetReadOnly(FReadOnly);
  Widget.SetScrollBars(FScrollBars);
  if (!FRtf.empty()) Widget.SetDocument(Document(), FRtfFont);
}

void TRichEdit::LoadFromRtf(const std::string& Rtf) {
  FRtf = Rtf;
  FRtfFont = FFont;
  // Dropping the parsed document makes Document read the new text on its next use.
  FDocument.reset();
  Mirror([this](TPlatformWidget& w) { w.SetDocument(Document(), FRtfFont); });
}

std::shared_ptr<const RtfDocument> TRichEdit::Document() const {
  if (!FDocument) FDocument = std::make_shared<const RtfDocument>(ParseRtf(FRtf));
  return FDocument;
}

std::string TRichEdit::PlainText() const {
  std::string text = Document()->PlainText();
  if (!text.empty()) text.pop_back();  // the last paragraph's end is no line break
  return text;
}

void TRichEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetReadOnly(Value); });
}

void TRichEdit::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  Mirror([Value](TPlatformWidget& w) { w.SetScrollBars(Value); });
}
