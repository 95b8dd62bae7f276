/*
 * Converts between Qt key events and the single bytes that the program's key handlers take.
 * HandlerChar and CharFromHandler map one character to one byte and back, KeyPressChar reads a key
 * press into such a byte, and KeyEventFor builds a press that would type a given byte.
 */
#include "toolkit/qt/KeyChars.h"

namespace {
// Values above 127 are Latin-1 bytes; char is signed here, so go through unsigned char.
unsigned Code(char Key) { return static_cast<unsigned char>(Key); }
char FromCode(unsigned Code) { return static_cast<char>(static_cast<unsigned char>(Code)); }
}  // namespace

char HandlerChar(QChar C) {
  const unsigned u = C.unicode();
  // Every code point above 0xFF becomes the same 0x80 (U+0100 and U+4E00 alike), so a handler
  // cannot tell such characters apart, and CharFromHandler turns 0x80 back into U+0080.
  return FromCode(u <= 0xFF ? u : 0x80);
}

QChar CharFromHandler(char Key) { return QChar(static_cast<char16_t>(Code(Key))); }

bool IsPlainKey(const QKeyEvent& Event, Qt::Key Key) {
  return Event.key() == Key && (Event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsPlainEnter(const QKeyEvent& Event) { return IsPlainKey(Event, Qt::Key_Return) || IsPlainKey(Event, Qt::Key_Enter); }

char KeyPressChar(const QKeyEvent& Event) {
  // The keypad and group-switch flags are dropped so that keypad keys and characters typed on a
  // second keyboard layout still count as unmodified.
  const Qt::KeyboardModifiers mods = Event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return 0;
  const bool ctrl = (mods & Qt::ControlModifier) != 0;
  const int key = Event.key();
  switch (key) {
    case Qt::Key_Backspace:
      return ctrl ? 0 : '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? 0 : '\r';
    case Qt::Key_Escape:
      return '\x1b';
    default:
      break;
  }
  // Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+C is Key_C - Key_A + 1 =
  // 3; Ctrl with any other key types nothing.
  if (ctrl) return key >= Qt::Key_A && key <= Qt::Key_Z ? FromCode(static_cast<unsigned>(key - Qt::Key_A + 1)) : 0;
  const QString text = Event.text();
  // A press whose text has several characters, or one that does not print, gives 0.
  if (text.size() != 1 || !text.at(0).isPrint()) return 0;
  return HandlerChar(text.at(0));
}

std::unique_ptr<QKeyEvent> KeyEventFor(char Key) {
  const unsigned c = Code(Key);
  const QString text(CharFromHandler(Key));
  switch (c) {
    case 8:
      return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, text);
    case 13:
      return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, text);
    case 27:
      return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, text);
    default:
      break;
  }
  // Values from 1 to 26 that the switch did not take (8 and 13 are taken there) become Ctrl with a
  // letter: 3 gives Key_C.
  if (c >= 1 && c <= 26)
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A + static_cast<int>(c) - 1, Qt::ControlModifier, text);
  // Other values that do not print, such as 0 or 127, have no key that types them.
  if (!text.at(0).isPrint()) return nullptr;
  // Qt's key codes for printable ASCII are the characters themselves, letters upper case.
  int key = Qt::Key_unknown;
  // Bytes from 0x80 upward keep Key_unknown, and their Latin-1 text carries the character.
  if (c >= 'a' && c <= 'z')
    key = static_cast<int>(c - 'a') + Qt::Key_A;
  else if (c < 0x80)
    key = static_cast<int>(c);
  return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, text);
}
