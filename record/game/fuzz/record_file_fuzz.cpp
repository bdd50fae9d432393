// libFuzzer target over the record file reader: the bytes are loaded as a record stream, which
// accepts every version (2000, 3000, 3500 with its media sections, 4000) and falls back to the
// line file. A record that loaded is saved again in each version and the 3500 bytes load back.
// RecordError is the reader's answer to a damaged file and no finding. Run it with
// ./dev fuzz record_file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record/game/alias_qipu.h"
#include "record/record_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qz::TAliasQipu record;
  try {
    record.LoadFromStream(bytes);
  } catch (const qz::RecordError&) {
    return 0;
  }
  std::string saved;
  try {
    saved = record.SaveToBytes(qz::kRecordVersion3500);
    std::string stream;
    record.SaveToStream(stream);
    record.SavetoCurrentStream(stream);
    record.SaveToStream_2000(stream);
  } catch (const qz::RecordError&) {
    // A text the ANSI code page cannot hold, or media ids a section cannot store.
  }
  if (!saved.empty()) {
    qz::TAliasQipu again;
    again.LoadFromStream(saved);  // what the writer wrote must load: an error here is a finding
  }
  return 0;
}
