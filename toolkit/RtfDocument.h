// A formatted document as the RTF reader gives it: paragraphs of text runs, each run
// with one character format.
#pragma once

#include <string>
#include <vector>

// The font family class of a font table entry (\fnil, \froman, \fswiss, ...),
// a hint for choosing a replacement when the face itself is not installed.
enum class RtfFontFamily { Nil, Roman, Swiss, Modern, Script, Decor, Tech };

// 0xRRGGBB, the form RtfRun::Colour takes.
constexpr int RtfRgb(int r, int g, int b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }
constexpr int RtfRed(int rgb) { return (rgb >> 16) & 0xFF; }
constexpr int RtfGreen(int rgb) { return (rgb >> 8) & 0xFF; }
constexpr int RtfBlue(int rgb) { return rgb & 0xFF; }

// A stretch of text with one character format. Within a paragraph, adjacent runs
// always differ in format. The text is UTF-8; a line break (\line) is "\n" and a
// tab "\t"; it holds no other control characters.
struct RtfRun {
  std::string Text;
  std::string FontName;  // the face from the font table; "" when the document names none
  RtfFontFamily FontFamily = RtfFontFamily::Nil;
  double PointSize = 12.0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool DefaultColour = true;  // "auto": no colour given, or an auto colour table entry
  int Colour = 0;             // 0xRRGGBB, meaningful when !DefaultColour

  // Same character format (the text is not compared).
  bool SameFormat(const RtfRun& o) const {
    return FontName == o.FontName && FontFamily == o.FontFamily && PointSize == o.PointSize && Bold == o.Bold &&
           Italic == o.Italic && Underline == o.Underline && DefaultColour == o.DefaultColour &&
           (DefaultColour || Colour == o.Colour);
  }
};

struct RtfParagraph {
  std::vector<RtfRun> Runs;  // empty for a blank line
  RtfRun Mark;               // the character format in effect at the paragraph's end (text empty)
  std::string Text() const;  // the runs' text joined
};

struct RtfDocument {
  std::vector<RtfParagraph> Paragraphs;
  // All paragraphs' text, each followed by "\n".
  std::string PlainText() const;
};
