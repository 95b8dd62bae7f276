// libFuzzer target for the RTF reader. CMake builds it when the compiler is clang with
// libFuzzer; scripts/fuzz.sh builds and runs it (FUZZ_SECONDS sets how long).
//
// It checks what the reader promises for any input: no crash or undefined
// behaviour, valid UTF-8 in every run, no empty runs, a bounded paragraph count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/Utf8.h"
#include "toolkit/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const RtfDocument doc = ParseRtf(input);
  if (doc.Paragraphs.size() > size / 2 + 1) std::abort();
  for (const RtfParagraph& p : doc.Paragraphs) {
    for (const RtfRun& r : p.Runs) {
      if (r.Text.empty() || !ValidUtf8(r.Text) || !ValidUtf8(r.FontName)) std::abort();
      if (!(r.PointSize >= 1.0 && r.PointSize <= 1638.0)) std::abort();
    }
  }
  return 0;
}
