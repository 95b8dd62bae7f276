// The toolkit's fonts and colours in Qt's terms, and the one policy that chooses an
// installed family for a face.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <string>

#include "toolkit/Font.h"
#include "toolkit/Types.h"

enum class TFontKind { Sans, Serif, Mono };

// The kind of a face, guessed from its name.
TFontKind FontKindOf(const QString& Face);
// The installed family that shows Face: for the faces the program's definitions name,
// the DejaVu family of its kind whatever is installed, so that text looks the same on
// every machine and no font-database look-up is needed (each walks fontconfig's whole
// rule set, which costs more than a millisecond at start-up); for any other face, the
// face itself when it is installed, else the first installed family of its kind, else
// an empty string.
QString InstalledFamily(const std::string& Face, TFontKind Kind);

// The Qt font for a toolkit font: its face as InstalledFamily chooses it (DejaVu Sans
// when nothing fits), the size PixelHeight() in pixels (so the display resolution never
// matters), and glyphs drawn without antialiasing so that text pixels are exact.
QFont ToQFont(const TFont& Font);
// The size of Text in the font: its advance, and the font's line height. Paints and
// layouts measure the same few texts in the same few fonts again and again, and each
// measure shapes the text anew; the sizes are kept.
TSize MeasureText(const TFont& Font, const std::string& Text);
// Glyphs without antialiasing and fully hinted, the same on every machine: every text
// of the program is drawn so.
void UseExactGlyphs(QFont& Font);
// System colours resolved; clNone becomes transparent.
QColor ToQColor(TColor Color);
// Sets one colour of a widget's palette, system colours resolved.
void SetPaletteColor(QWidget& Widget, QPalette::ColorRole Role, TColor Color);
