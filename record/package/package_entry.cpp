/*
 * Converts one index entry between its fields and its bytes: SetInfo fills the fields from a name
 * and a size, while ReadInfo parses Buffer, which the caller must have filled first.
 */
#include "record/package/package_entry.h"

#include "platform/base64.h"
#include "platform/binary_io.h"
#include "platform/error.h"
#include "platform/text.h"
#include "record/record_error.h"

namespace qz {

void TSingleFile::SetInfo(const std::string& theName, std::int32_t theSize) {
  FileName = theName;
  FileSize = theSize;
  ByteWriter writer;
  writer.WriteInt32(theSize);
  writer.WriteLengthPrefixed(Base64Encode(theName));
  Buffer = std::move(writer).Take();
  BufferLength = static_cast<std::int32_t>(Buffer.size());
}

void TSingleFile::ReadInfo() {
  try {
    ByteReader reader(Buffer);
    const std::int32_t size = reader.ReadInt32();
    if (size < 0) throw PlatformError("negative block size " + std::to_string(size));
    const std::string name = Base64Decode(reader.ReadLengthPrefixed());
    // Names are UTF-8 text; a damaged one keeps its readable part.
    FileName = Utf16ToUtf8(Utf8ToUtf16(name));
    // Reached only when size and name were both readable, so a failed parse keeps the old values.
    FileSize = size;
  } catch (const PlatformError& e) {
    throw RecordError(std::string("bad index entry: ") + e.what());
  }
}

}  // namespace qz
