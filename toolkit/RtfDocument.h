// A formatted document as the RTF reader gives it: paragraphs of text runs, each run
// with one character format.
#pragma once

#include <string>
#include <vector>

// The font family class of a font table entry (\fnil, \froman, \fswiss, ...),
// a hint for choosing a replacement when the face itself is not installed.
enum class RtfFontFamily { Nil, Roman, Swiss, Modern, Script, Decor, Tech };

// 0xRRGGBB, the form RtfRun::colour takes.
constexpr int RtfRgb(int r, int g, int b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }
constexpr int RtfRed(int rgb) { return (rgb >> 16) & 0xFF; }
constexpr int RtfGreen(int rgb) { return (rgb >> 8) & 0xFF; }
constexpr int RtfBlue(int rgb) { return rgb & 0xFF; }

// A stretch of text with one character format. Within a paragraph, adjacent runs
// always differ in format. The text is UTF-8; a line break (\line) is "\n" and a
// tab "\t"; it holds no other control characters.
struct RtfRun {
  std::string text;
  std::string fontName;  // the face from the font table; "" when the document names none
  RtfFontFamily fontFamily = RtfFontFamily::Nil;
  double pointSize = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool defaultColour = true;  // "auto": no colour given, or an auto colour table entry
  int colour = 0;             // 0xRRGGBB, meaningful when !defaultColour

  // Same character format (the text is not compared).
  bool SameFormat(const RtfRun& o) const {
    return fontName == o.fontName && fontFamily == o.fontFamily && pointSize == o.pointSize && bold == o.bold &&
           italic == o.italic && underline == o.underline && defaultColour == o.defaultColour &&
           (defaultColour || colour == o.colour);
  }
};

struct RtfParagraph {
  std::vector<RtfRun> runs;  // empty for a blank line
  RtfRun mark;               // the character format in effect at the paragraph's end (text empty)
  std::string Text() const;  // the runs' text joined
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  // All paragraphs' text, each followed by "\n".
  std::string PlainText() const;
};
