// RTF document model to QTextDocument.
#include "toolkit/qt/RtfToQt.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/QtFont.h"

namespace {

// Converts each run's text in place, one UTF-16 unit at a time, so that a paragraph stays one
// block. None of the replaced values is a surrogate, so surrogate pairs pass through unchanged.
QString QtText(const std::string& utf8) {
  QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    // A newline or paragraph separator would start a block; frame and object
    // markers mean structure to QTextDocument.
    if (u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator)
      c = QChar::LineSeparator;
    else if (u == 0xFDD0 || u == 0xFDD1 || u == QChar::ObjectReplacementCharacter || u == QChar::Null)
      c = QChar::ReplacementCharacter;
  }
  return s;
}

}  // namespace

QString RtfFontFamilyFor(const std::string& FontName, RtfFontFamily Family, const QFont& Fallback) {
  const QString face = QString::fromStdString(FontName).trimmed();
  // A face that is empty or only whitespace uses the fallback family.
  if (face.isEmpty()) return Fallback.family();
  TFontKind kind = FontKindOf(face);
  // A family class in the font table overrides the kind guessed from the face name, so a "Roman"
  // entry is shown serif whatever its name suggests. Other classes keep the guess.
  if (Family == RtfFontFamily::Roman) kind = TFontKind::Serif;
  if (Family == RtfFontFamily::Modern) kind = TFontKind::Mono;
  if (Family == RtfFontFamily::Swiss) kind = TFontKind::Sans;
  const QString family = InstalledFamily(face.toStdString(), kind);
  return family.isEmpty() ? Fallback.family() : family;
}

QTextCharFormat RtfCharFormat(const RtfRun& Run, const QFont& Fallback) {
  // A size of zero or less means 12 pt. For example, 12 pt gives lround(16.0) = 16 px and 10.5 pt
  // gives 14 px. The max keeps a tiny size such as 0.5 pt (0.67 px) at 1 px.
  const double pt = Run.PointSize > 0 ? Run.PointSize : 12.0;
  QTextCharFormat format;
  format.setFontPointSize(pt);
  // The pixel size is set after the point size so that it is what QTextCharFormat::font()
  // and layout use: 96 dpi whatever the screen.
  QFont font(RtfFontFamilyFor(Run.FontName, Run.FontFamily, Fallback));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pt * 96.0 / 72.0))));
  font.setWeight(Run.Bold ? QFont::Bold : QFont::Normal);
  font.setItalic(Run.Italic);
  font.setUnderline(Run.Underline);
  UseExactGlyphs(font);
  format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
  format.setFontWeight(Run.Bold ? QFont::Bold : QFont::Normal);
  // With an auto colour no foreground is set, so the document's default text colour applies.
  if (!Run.DefaultColour)
    format.setForeground(QColor(RtfRed(Run.Colour), RtfGreen(Run.Colour), RtfBlue(Run.Colour)));
  return format;
}

void RtfToTextDocument(const RtfDocument& Doc, QTextDocument& Target, const QFont& Fallback) {
  Target.clear();
  QTextCursor cursor(&Target);
  cursor.beginEditBlock();
  bool first = true;
  for (const RtfParagraph& p : Doc.Paragraphs) {
    const QTextCharFormat mark = RtfCharFormat(p.Mark, Fallback);
    // A cleared document still holds one empty block. The first paragraph takes it over, and later
    // ones insert new blocks, so no leading empty block appears.
    if (first) {
      cursor.setBlockCharFormat(mark);
      first = false;
    } else {
      cursor.insertBlock(QTextBlockFormat(), mark);
    }
    for (const RtfRun& r : p.Runs) cursor.insertText(QtText(r.Text), RtfCharFormat(r, Fallback));
  }
  // The whole fill forms one edit block, so it is a single undo step.
  cursor.endEditBlock();
}
