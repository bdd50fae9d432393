// libFuzzer target over the record text reader: the bytes up to the first NUL are a record text,
// the bytes after it the drawing buffer its D tags point into. The text is read as it is in the
// record's node style, and with its legacy variation markers rewritten in the record's and in the
// judging library's node style (which takes "[XX]" for its marker move, no legacy marker); what
// was read is written again and read back. RecordError, the record's answer to a text it refuses,
// is no finding; any other exception is. Run it with ./dev fuzz record_text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/record_error.h"
#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/text/variation_markers.h"

namespace {

void ReadAndWrite(std::string_view text, std::string_view buffer, qz::TNodeTextStyle style) {
  qz::TSubSteps set;
  qz::AddStep(set, text, buffer, style);
  qz::TSubSteps again;
  qz::AddStep(again, qz::SGFStr(set, style), buffer, style);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string_view text = bytes.substr(0, nul);
  const std::string_view buffer = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
  try {
    ReadAndWrite(text, buffer, qz::TNodeTextStyle::Record);
    ReadAndWrite(qz::NormalizeVariationMarkers(text).text, buffer, qz::TNodeTextStyle::Record);
    ReadAndWrite(qz::NormalizeVariationMarkers(text, qz::TNodeTextStyle::Judging).text, buffer,
                 qz::TNodeTextStyle::Judging);
  } catch (const qz::RecordError&) {
  }
  return 0;
}
