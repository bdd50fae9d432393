/*
 * Stores drawings as length-prefixed blocks in one growing byte string and reads them back by
 * offset. Writing sizes the entries first, then appends the block, so offsets handed out earlier
 * stay valid. Reading takes two steps: DrawingBlockAt checks the bounds and returns a view into
 * the buffer, which must not change while the view is in use, and ReadDrawingEntries decodes that
 * view.
 */
#include "record/tree/drawing_buffer.h"

#include <algorithm>
#include <limits>

#include "platform/binary_io.h"
#include "record/record_error.h"

namespace qz {
namespace {

constexpr std::size_t kEntryHeader = 5;  // method byte and int32 byte count
constexpr std::size_t kPointSize = 8;
constexpr std::size_t kLengthSize = 4;

}  // namespace

// The result is written as the block's length ahead of the entries, so it must match what
// AppendDrawingBlock writes: a two-point entry takes 5 + 16 = 21 bytes.
std::size_t DrawingEntriesSize(std::span<const TDrawPoint> entries) {
  std::size_t size = 0;
  for (const TDrawPoint& entry : entries) size += kEntryHeader + kPointSize * entry.Data.size();
  return size;
}

std::uint32_t AppendDrawingBlock(std::string& buffer, std::span<const TDrawPoint> entries) {
  const std::size_t size = DrawingEntriesSize(entries);
  if (size == 0) return kNoDrawingBlock;
  // Byte 1 cannot start a block, since 1 says "none"; a buffer that happens to be one byte long
  // (only possible when read from elsewhere) is padded so the new block starts at 2.
  if (buffer.size() == kNoDrawingBlock) buffer.push_back('\0');
  const std::size_t offset = buffer.size();
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  // The first test keeps the length within its int32 field and also stops the subtraction in the
  // second from wrapping.
  if (size > kMax || offset > std::numeric_limits<std::uint32_t>::max() - kLengthSize - size)
    throw RecordError("The drawing data of the record is too large");
  ByteWriter writer;
  writer.WriteInt32(static_cast<std::int32_t>(size));
  for (const TDrawPoint& entry : entries) {
    writer.WriteUInt8(static_cast<std::uint8_t>(entry.DrawMethod));
    writer.WriteInt32(static_cast<std::int32_t>(kPointSize * entry.Data.size()));
    for (const TRealPoint& point : entry.Data) {
      writer.WriteFloat(point.x);
      writer.WriteFloat(point.y);
    }
  }
  buffer += writer.Bytes();
  return static_cast<std::uint32_t>(offset);
}

std::optional<std::string_view> DrawingBlockAt(std::string_view buffer, std::uint32_t offset) {
  // The offset is compared with the size before the subtraction, which would otherwise wrap.
  if (offset == kNoDrawingBlock || offset >= buffer.size() || buffer.size() - offset < kLengthSize)
    return std::nullopt;
  ByteReader reader(buffer.substr(offset));
  const std::int32_t length = reader.ReadInt32();
  if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) return std::nullopt;
  return buffer.substr(offset + kLengthSize, static_cast<std::size_t>(length));
}

std::optional<std::vector<TDrawPoint>> ReadDrawingEntries(std::string_view block) {
  if (block.size() < kEntryHeader) return std::nullopt;
  std::vector<TDrawPoint> entries;
  ByteReader reader(block);
  while (reader.Remaining() >= kEntryHeader) {
    // The entry is added before its count is known, so a negative count still leaves an entry
    // without points.
    TDrawPoint& entry = entries.emplace_back();
    entry.DrawMethod = static_cast<TDrawingType>(reader.ReadUInt8());
    const std::int32_t bytes = reader.ReadInt32();
    if (bytes < 0) break;
    const std::size_t wanted = static_cast<std::size_t>(bytes);
    // Capping by the bytes left keeps a huge count from allocating more than the block can fill.
    const std::size_t available = std::min(wanted, reader.Remaining());
    entry.Data.resize(available / kPointSize);
    for (TRealPoint& point : entry.Data) {
      point.x = reader.ReadFloat();
      point.y = reader.ReadFloat();
    }
    // With a count of 24 and 12 bytes left, one point is read and 24 > 4 + 8 ends the loop. A
    // count of 20 that fits gives two points and skips 4 bytes.
    if (wanted > reader.Remaining() + entry.Data.size() * kPointSize) break;  // ran past the block
    reader.Skip(wanted - entry.Data.size() * kPointSize);  // bytes of a count not a multiple of 8
  }
  return entries;
}

}  // namespace qz
