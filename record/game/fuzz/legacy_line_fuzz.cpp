// libFuzzer target over the legacy line file reader: the bytes are read as a line file (header
// lines, then a record text with legacy variation markers) and, when that succeeds, loaded into
// a record the way a file without a known version is. RecordError is the reader's answer to a
// file it cannot take and no finding. Run it with ./dev fuzz legacy_line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record/game/alias_qipu.h"
#include "record/game/legacy_line_file.h"
#include "record/record_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    (void)qz::ParseLegacyLineFile(bytes);
    qz::TAliasQipu record;
    record.LoadFromStream(bytes);
    (void)record.GetSGFString();
  } catch (const qz::RecordError&) {
  }
  return 0;
}
