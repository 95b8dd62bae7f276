/*
 * A string list over a vector that throws std::out_of_range for bad indexes and calls OnChange
 * after each change, plus helpers for ASCII case-blind comparison, hex digits and cutting UTF-8
 * text to a UTF-16 length.
 */
#include "toolkit/Strings.h"

#include <stdexcept>

namespace {

// Only ASCII letters change, so bytes of multibyte UTF-8 characters compare exactly.
char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

void CheckIndex(int Index, int Limit) {
  // Limit is inclusive: Insert passes Count so that appending at the end is allowed, the others
  // pass Count - 1.
  if (Index < 0 || Index > Limit) throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
}

}  // namespace

void TStringList::Changed() {
  if (OnChange) OnChange();
}

void TStringList::SetString(int Index, const std::string& S) {
  CheckIndex(Index, Count() - 1);
  FItems[static_cast<size_t>(Index)] = S;
  Changed();
}

int TStringList::Add(const std::string& S) {
  FItems.push_back(S);
  Changed();
  return Count() - 1;
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckIndex(Index, Count());
  FItems.insert(FItems.begin() + Index, S);
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list sends no change notice.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TStringList::IndexOf(const std::string& S) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (SameText(FItems[i], S)) return static_cast<int>(i);
  }
  return -1;
}

void TStringList::Assign(const TStringList& Source) {
  // Assigning a list to itself sends no notice; any other assignment notifies even when the
  // contents are equal.
  if (&Source == this) return;
  FItems = Source.FItems;
  Changed();
}

std::string TStringList::Text() const {
  std::string result;
  for (const std::string& line : FItems) {
    result += line;
    result += "\r\n";
  }
  return result;
}

void TStringList::SetText(const std::string& S) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\r\nb\n" gives "a" and "b": a final break adds no empty line, while "\n\n" gives two empty
  // lines and "" gives none.
  while (start < S.size()) {
    const size_t end = S.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(S.substr(start));
      break;
    }
    lines.push_back(S.substr(start, end - start));
    // CR LF counts as one break, but LF CR counts as two.
    start = end + (S.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  FItems = std::move(lines);
  Changed();
}

bool SameText(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    if (LowerAscii(A[i]) != LowerAscii(B[i])) return false;
  }
  return true;
}

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

std::string TruncateUtf16(const std::string& Text, int Limit) {
  int units = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Text[i]);
    // Lead bytes below 0xF0 count as one unit: with Limit 3, "a", a four-byte character and "b"
    // keep only the first two, since "b" would need a fourth unit.
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte belongs to the character before
    // A character beyond the basic plane (a four-byte sequence) takes two units.
    const int size = byte >= 0xF0 ? 2 : 1;
    if (units + size > Limit) return Text.substr(0, i);
    units += size;
  }
  return Text;
}
