// The plain kind of BMP file read without Qt's image readers: uncompressed, 24 bits a
// pixel, as the card picture is. Qt's general reader converts such a file a pixel at
// a time through generic code and, before it starts, looks through the image-format
// plugins; this one turns four pixels at a time and looks for nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Surface.h"

// Decodes Bytes into 32-bit pixels, 0xFFRRGGBB words with the top row first, exactly
// as Qt's reader gives them, when they hold an uncompressed 24-bit BMP file whose
// rows are all there. False for any other file, which is left to Qt's reader.
bool DecodePlainBmp(const std::vector<std::uint8_t>& Bytes, TPixelBuffer& Pixels);
