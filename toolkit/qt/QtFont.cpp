#include "toolkit/qt/QtFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

struct TKindFamilies {
  const char* Chosen;  // the family the program's own faces of this kind become
  std::initializer_list<const char*> Installed;
};

const TKindFamilies& FamiliesOf(TFontKind Kind) {
  static const TKindFamilies kSans{"DejaVu Sans", {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"}};
  static const TKindFamilies kSerif{"DejaVu Serif", {"DejaVu Serif", "Liberation Serif", "Noto Serif", "FreeSerif"}};
  static const TKindFamilies kMono{"DejaVu Sans Mono",
                                   {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "FreeMono"}};
  return Kind == TFontKind::Serif ? kSerif : Kind == TFontKind::Mono ? kMono : kSans;
}

// The faces the program's window definitions and help text name; Debian installs none of them.
bool IsProgramFace(const std::string& Face) {
  static const char* const kFaces[] = {"MS Sans Serif", "Tahoma", "Verdana", "Arial", "Times New Roman", "Courier New"};
  return std::any_of(std::begin(kFaces), std::end(kFaces), [&Face](const char* f) { return Face == f; });
}

QString FirstInstalled(std::initializer_list<const char*> Names) {
  for (const char* n : Names) {
    const QString name = QString::fromLatin1(n);
    if (QFontDatabase::hasFamily(name)) return name;
  }
  return QString();
}

}  // namespace

TFontKind FontKindOf(const QString& Face) {
  const QString f = Face.toLower();
  for (const char* m : {"courier", "consol", "mono", "lucida console", "fixedsys", "terminal"})
    if (f.contains(QLatin1String(m))) return TFontKind::Mono;
  if (f.contains(QLatin1String("sans"))) return TFontKind::Sans;
  for (const char* s : {"times", "georgia", "roman", "garamond", "cambria", "serif", "book antiqua", "palatino"})
    if (f.contains(QLatin1String(s))) return TFontKind::Serif;
  return TFontKind::Sans;
}

QString InstalledFamily(const std::string& Face, TFontKind Kind) {
  // Each face is looked up once.
  static std::map<std::tuple<std::string, TFontKind>, QString> cache;
  const auto key = std::make_tuple(Face, Kind);
  const auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const TKindFamilies& families = FamiliesOf(Kind);
  QString family;
  if (IsProgramFace(Face))
    family = QString::fromLatin1(families.Chosen);
  else if (QFontDatabase::hasFamily(QString::fromStdString(Face)))
    family = QString::fromStdString(Face);
  else
    family = FirstInstalled(families.Installed);
  return cache.emplace(key, family).first->second;
}

QFont ToQFont(const TFont& Font) {
  // Fonts are made on every paint; each name's family is found once.
  static std::map<std::string, QString> families;
  auto it = families.find(Font.Name);
  if (it == families.end()) {
    QString family = InstalledFamily(Font.Name, FontKindOf(QString::fromStdString(Font.Name)));
    if (family.isEmpty()) family = QString::fromLatin1(FamiliesOf(TFontKind::Sans).Chosen);
    it = families.emplace(Font.Name, family).first;
  }
  QFont result(it->second);
  result.setPixelSize(std::max(1, Font.PixelHeight()));
  result.setBold((Font.Style & fsBold) != 0);
  result.setItalic((Font.Style & fsItalic) != 0);
  result.setUnderline((Font.Style & fsUnderline) != 0);
  UseExactGlyphs(result);
  return result;
}

TSize MeasureText(const TFont& Font, const std::string& Text) {
  // What the size depends on: the face, the height in pixels, the style and the text.
  using TKey = std::tuple<std::string, int, unsigned, std::string>;
  // Bounded, for texts the user types: emptied whole when full, then filled again.
  constexpr size_t kMaxKept = 1024;
  static std::map<TKey, TSize> kept;
  TKey key{Font.Name, Font.PixelHeight(), Font.Style, Text};
  auto it = kept.find(key);
  if (it != kept.end()) return it->second;
  const QFontMetrics metrics(ToQFont(Font));
  const TSize size{metrics.horizontalAdvance(QString::fromStdString(Text)), metrics.height()};
  if (kept.size() >= kMaxKept) kept.clear();
  kept.emplace(std::move(key), size);
  return size;
}

void UseExactGlyphs(QFont& Font) {
  Font.setStyleStrategy(QFont::NoAntialias);
  // Full hinting is chosen explicitly: the default follows the desktop's settings,
  // which would make glyph shapes and advances differ between machines.
  Font.setHintingPreference(QFont::PreferFullHinting);
}

QColor ToQColor(TColor Color) {
  if (Color == clNone) return QColor(Qt::transparent);
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void SetPaletteColor(QWidget& Widget, QPalette::ColorRole Role, TColor Color) {
  QPalette palette = Widget.palette();
  palette.setColor(Role, ToQColor(Color));
  Widget.setPalette(palette);
}
