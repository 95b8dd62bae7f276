// A small RTF reader: turns an RTF string into paragraphs of formatted text runs.
// Qt-free. It reads the subset of RTF the program composes for its rich-text
// control (font and colour tables, bold/italic/underline, colour, size, font,
// paragraphs, special characters, \'hh and \uN), skips everything else, and
// never fails: any input, however malformed, yields a (possibly empty) document.
#pragma once

#include <string_view>

#include "toolkit/RtfDocument.h"

// Parses Rtf. Every \par ends a paragraph (so "\par\par" leaves an empty one between);
// text after the last \par forms a final paragraph when it is not empty.
// Raw bytes above 0x7F are taken as UTF-8 where they form a valid sequence, otherwise
// as code page 1252 bytes, so the result is always valid UTF-8.
RtfDocument ParseRtf(std::string_view Rtf);
