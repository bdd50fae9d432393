#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/board_common.h"

// The drawing-data buffer of a record: node blocks back to back, each an int32 length L and L
// bytes of entries (byte method, int32 B = 8 n, n points of two little-endian floats). A block is
// addressed by its byte offset; offset 1 means "no drawing".
namespace qz {

// Offset meaning "this node has no drawing block"; no block can start at byte 1.
inline constexpr std::uint32_t kNoDrawingBlock = 1;

// Bytes of the entries of a block: the sum of 5 + 8 n over the entries.
[[nodiscard]] std::size_t DrawingEntriesSize(std::span<const TDrawPoint> entries);

// Appends a block holding the entries and returns its offset; with no entries nothing is
// appended and the result is 1. Raises RecordError when the buffer would pass 4 GiB.
[[nodiscard]] std::uint32_t AppendDrawingBlock(std::string& buffer, std::span<const TDrawPoint> entries);

// The entry bytes of the block at offset, or none when offset is 1 or the block does not lie
// wholly inside the buffer.
[[nodiscard]] std::optional<std::string_view> DrawingBlockAt(std::string_view buffer, std::uint32_t offset);

// Decodes the entries of one block (without its length). None when the block is shorter than one
// entry header. Reading never passes the block's end: an entry whose point count runs past it
// keeps the points that fit and ends the reading; an entry without points is kept.
[[nodiscard]] std::optional<std::vector<TDrawPoint>> ReadDrawingEntries(std::string_view block);

}  // namespace qz
