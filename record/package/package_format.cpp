/*
 * Encodes files into package bytes and decodes them again. EncodePackage fills two buffers in
 * step, compressed blocks and index entries, then appends the tail, the compressed index and the
 * two trailing integers. DecodePackage has to work from the end: the trailer gives the index size,
 * that gives where the tail and the blocks end, and the index then drives decompression from
 * offset 0. The index stores no offsets, so both directions depend on blocks and entries having
 * the same order.
 */
#include "record/package/package_format.h"

#include <algorithm>
#include <limits>
#include <random>

#include "platform/binary_io.h"
#include "platform/error.h"
#include "record/package/machine_string.h"
#include "record/record_error.h"
#include "record/package/zlib_stream.h"

namespace qz {
namespace {

// The explicit length keeps the zero byte and the T; built from the literal alone, the view would
// end after C.
constexpr std::string_view kTailMark("C\0T", 3);
constexpr std::size_t kTrailerSize = 8;  // index size and version
// The least an index entry takes (its length, block size and name length) and the least a file
// block takes (the shortest zlib stream): a count is checked against both before anything is
// reserved for it.
constexpr std::size_t kMinEntrySize = 12;
constexpr std::size_t kMinBlockSize = 8;

void AppendFiller(std::string& tail) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> letter('A', 'Z');
  while (tail.size() < kPackageTailSize) tail += static_cast<char>(letter(random));
}

std::string EncodeTail(std::string_view macString) {
  ByteWriter tail;
  tail.WriteBytes(kTailMark);
  const std::string stored = ScrambleMacString(macString);
  // The mark, the length and the longest accepted string fill the tail exactly: 3 + 4 + 505 = 512.
  if (!stored.empty() && stored.size() <= kMaxStoredMacString) tail.WriteLengthPrefixed(stored);
  std::string bytes = std::move(tail).Take();
  AppendFiller(bytes);
  return bytes;
}

std::string DecodeMacString(std::string_view tail) {
  ByteReader reader(tail.substr(kTailMark.size()));
  const std::int32_t length = reader.ReadInt32();
  // When no string was written, these four bytes are filler letters. Each is at least 0x41, so the
  // number they form is at least 0x41414141, far over 505, and the result is empty.
  if (length < 0 || static_cast<std::size_t>(length) > kMaxStoredMacString) return {};
  return UnscrambleMacString(reader.ReadBytes(static_cast<std::size_t>(length)));
}

std::int32_t CheckedInt32(std::size_t value, const std::string& what) {
  if (value > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw RecordError(what + " is too large for a package");
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string EncodePackage(std::span<const TSingleRecord> files, std::int32_t version, std::string_view macString) {
  ByteWriter out;
  ByteWriter index;
  index.WriteInt32(CheckedInt32(files.size(), "The number of files"));
  std::size_t total = 0;
  for (const TSingleRecord& file : files) {
    total += file.FData.size();
    // Counts uncompressed bytes and is checked before compressing, so the file that crosses the
    // limit costs no compression.
    if (total > kMaxPackageData) throw RecordError("The files are too large for a package");
    const std::string block = ZlibCompress(file.FData);
    TSingleFile entry;
    entry.SetInfo(file.FFileName, CheckedInt32(block.size(), "File " + file.FFileName));
    index.WriteLengthPrefixed(entry.Buffer);
    out.WriteBytes(block);
  }
  const std::string compressedIndex = ZlibCompress(index.Bytes());
  out.WriteBytes(EncodeTail(macString));
  out.WriteBytes(compressedIndex);
  out.WriteInt32(CheckedInt32(compressedIndex.size(), "The index"));
  out.WriteInt32(version);
  return std::move(out).Take();
}

PackageContent DecodePackage(std::string_view bytes, std::size_t maxData) {
  if (bytes.size() < kPackageTailSize + kTrailerSize)
    throw RecordError("file of " + std::to_string(bytes.size()) + " bytes is too short for a package");
  PackageContent content;
  try {
    ByteReader trailer(bytes.substr(bytes.size() - kTrailerSize));
    const std::int32_t indexSize = trailer.ReadInt32();
    content.version = trailer.ReadInt32();
    // Cannot wrap, because of the length check at the top. For 600 bytes with an index of 30, room
    // is 80, indexStart 562 and blocksEnd 50, so the tail covers bytes 50 to 561.
    const std::size_t room = bytes.size() - kTrailerSize - kPackageTailSize;
    if (indexSize < 0 || static_cast<std::size_t>(indexSize) > room)
      throw RecordError("index size " + std::to_string(indexSize) + " does not fit a file of " +
                        std::to_string(bytes.size()) + " bytes");
    const std::size_t indexStart = bytes.size() - kTrailerSize - static_cast<std::size_t>(indexSize);
    const std::size_t blocksEnd = indexStart - kPackageTailSize;
    content.macString = DecodeMacString(bytes.substr(blocksEnd, kPackageTailSize));

    const std::string index = ZlibDecompress(bytes.substr(indexStart, static_cast<std::size_t>(indexSize)),
                                             "package index", maxData);
    ByteReader entries(index);
    const std::size_t count = entries.ReadLength(kMinEntrySize);
    if (count > blocksEnd / kMinBlockSize)
      throw RecordError("the index lists " + std::to_string(count) + " files, more than " + std::to_string(blocksEnd) +
                        " bytes of file blocks can hold");
    // The index has used up part of maxData; the files share what remains.
    const std::size_t budget = maxData - index.size();
    std::size_t offset = 0;
    content.files.reserve(count);
    // Pictures, most of what packages hold, hardly shrink when compressed: room for the file
    // blocks' own size spares the data its growing copies. It is bounded by the bytes read.
    content.data.reserve(std::min(blocksEnd, budget));
    for (std::size_t i = 0; i < count; ++i) {
      TSingleFile entry;
      entry.Buffer = entries.ReadLengthPrefixed();
      entry.BufferLength = static_cast<std::int32_t>(entry.Buffer.size());
      entry.ReadInfo();
      const auto size = static_cast<std::size_t>(entry.FileSize);
      // Comparing with the remainder avoids an overflowing sum; offset never passes blocksEnd
      // because each size gets through this test before it is added. ReadInfo has already refused
      // negative sizes.
      if (size > blocksEnd - offset)
        throw RecordError("the block of \"" + entry.FileName + "\" (" + std::to_string(size) + " bytes at offset " +
                          std::to_string(offset) + ") runs past the file blocks, which end at " +
                          std::to_string(blocksEnd));
      // The files lie back to back in data, so its length is both this file's offset and the part
      // of the budget already spent.
      const std::size_t start = content.data.size();
      ZlibDecompressAppend(bytes.substr(offset, size), "file \"" + entry.FileName + "\"", budget - start,
                           content.data);
      offset += size;
      content.files.push_back({std::move(entry.FileName), start, content.data.size() - start});
    }
  } catch (const PlatformError& e) {
    throw RecordError(e.what());
  }
  return content;
}

}  // namespace qz
