// A read-only rich-text box that loads its document from RTF text.
#pragma once

#include <memory>
#include <string>

#include "toolkit/RtfDocument.h"
#include "toolkit/WinControl.h"

class TRichEdit : public TWinControl {
  TK_CLASS_NAME(TRichEdit)
 public:
  explicit TRichEdit(TComponent* AOwner);

  // Replaces the document with the one the RTF text describes, in the control's font
  // for text that names none.
  void LoadFromRtf(const std::string& Rtf);
  // The document's plain text, paragraphs separated by line breaks.
  std::string PlainText() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);

 protected:
  TWidgetKind WidgetKind() const override { return TWidgetKind::RichText; }
  void WidgetCreated(TPlatformWidget& Widget) override;

 private:
  // The document, read from its RTF on first need: a box that is never shown reads none.
  std::shared_ptr<const RtfDocument> Document() const;
  bool FReadOnly = false;
  TScrollStyle FScrollBars = ssNone;
  std::string FRtf;
  TFont FRtfFont;  // the control's font when the RTF was loaded
  mutable std::shared_ptr<const RtfDocument> FDocument;
};
