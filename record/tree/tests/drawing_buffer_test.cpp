/*
 * Follows drawing blocks from writing through locating to decoding. A block is a four-byte length
 * and then entries, each made of a method byte, a four-byte count of coordinate bytes and pairs of
 * floats. Two helpers assemble such bytes without the code under test, so the reader can be given
 * counts and lengths that do not match the data. The later tests use this for damaged entries and
 * for offsets at which no whole block lies.
 */
#include "record/tree/drawing_buffer.h"

#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "record/tree/step_node.h"

namespace qz {
namespace {

using namespace std::string_literals;

// byteCount is written as given and not derived from coordinates, so a test can make the two
// disagree.
std::string Entry(std::uint8_t method, std::int32_t byteCount, std::initializer_list<float> coordinates) {
  ByteWriter writer;
  writer.WriteUInt8(method);
  writer.WriteInt32(byteCount);
  for (float c : coordinates) writer.WriteFloat(c);
  return std::string(writer.Bytes());
}

std::string Block(const std::string& entries) {
  ByteWriter writer;
  writer.WriteLengthPrefixed(entries);
  return std::string(writer.Bytes());
}

TEST(DrawingBuffer, BlockOfALineAndAStroke) {
  const std::vector<TDrawPoint> drawings = {{TDrawingType::tdLine, {{0.25f, 1}, {2, 3}}},
                                            {TDrawingType::tdFree, {{-1, 4}, {5.5f, 6}, {7, 8}}}};
  std::string buffer;
  EXPECT_EQ(AppendDrawingBlock(buffer, drawings), 0u);
  // Four bytes of length, then 1 + 4 + 2 * 8 = 21 for the line and 1 + 4 + 3 * 8 = 29 for the
  // stroke, 54 in all. The second block therefore starts at offset 54.
  EXPECT_EQ(buffer.size(), 4u + 21 + 29);
  EXPECT_EQ(AppendDrawingBlock(buffer, drawings), 54u);  // every append is a new block
  // An empty list adds no bytes, not even a length, which is why the size stays at two blocks of
  // 54.
  EXPECT_EQ(AppendDrawingBlock(buffer, {}), kNoDrawingBlock);
  EXPECT_EQ(buffer.size(), 108u);

  const auto block = DrawingBlockAt(buffer, 54);
  ASSERT_TRUE(block);
  // The view leaves out the four length bytes: 54 - 4 = 50.
  EXPECT_EQ(block->size(), 50u);
  EXPECT_EQ(ReadDrawingEntries(*block), drawings);
  TStepNode node(1, 1, 1);
  node.GetDrawingDataFromBuffer(*block);
  EXPECT_EQ(node.DrawingData, drawings);
  // This size leaves out the four count bytes of each entry: 21 - 4 = 17 and 29 - 4 = 25.
  EXPECT_EQ(node.DrawDataSize(), 17u + 25);
}

TEST(DrawingBuffer, EntriesWithoutPoints) {
  // An empty first entry reads back as itself; an empty entry in the middle no longer hides
  // the entries after it.
  EXPECT_EQ(ReadDrawingEntries(Entry(1, 0, {})), (std::vector<TDrawPoint>{{TDrawingType::tdLine, {}}}));
  // Entries without points stand first and last here, around one with points, so the reader has to
  // step over a bare five-byte header in both places.
  const std::vector<TDrawPoint> drawings = {
      {TDrawingType::tdLine, {}}, {TDrawingType::tdCircle, {{1, 2}, {3, 4}}}, {TDrawingType::tdFree, {}}};
  std::string buffer;
  ASSERT_EQ(AppendDrawingBlock(buffer, drawings), 0u);
  EXPECT_EQ(ReadDrawingEntries(*DrawingBlockAt(buffer, 0)), drawings);
}

TEST(DrawingBuffer, MalformedBlocksStayInsideTheirBytes) {
  // A count of 24 with 16 bytes present yields the two whole points. A count of 12 yields one
  // point, yet all 12 bytes are skipped, so the next entry is still found. After a negative count
  // the remaining bytes do not become another entry. The s suffix keeps zero bytes at which a
  // plain C string would end.
  const struct {
    const char* name;
    std::string block;
    std::optional<std::vector<TDrawPoint>> expected;
  } cases[] = {
      {"shorter than a header", "\x01\x08\x00\x00"s, std::nullopt},
      {"count runs past the block", Entry(4, 24, {1, 2, 3, 4}),
       std::vector<TDrawPoint>{{TDrawingType::tdFree, {{1, 2}, {3, 4}}}}},
      {"count not a multiple of 8", Entry(1, 12, {1, 2, 3}) + Entry(2, 8, {5, 6}),
       std::vector<TDrawPoint>{{TDrawingType::tdLine, {{1, 2}}}, {TDrawingType::tdCircle, {{5, 6}}}}},
      {"negative count", Entry(3, -8, {1, 2}), std::vector<TDrawPoint>{{TDrawingType::tdRectangle, {}}}},
      {"trailing bytes shorter than a header", Entry(1, 8, {1, 2}) + "\x02\x00"s,
       std::vector<TDrawPoint>{{TDrawingType::tdLine, {{1, 2}}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDrawingEntries(c.block), c.expected) << c.name;
}

TEST(DrawingBuffer, BlocksMustLieInsideTheBuffer) {
  // The first block takes 4 + 13 = 17 bytes, so the second length stands at 17 and promises 16
  // bytes where 3 follow. The literal is split because a, b and c would otherwise be read as part
  // of the hex escape.
  const std::string buffer = Block(Entry(1, 8, {1, 2})) + "\x10\x00\x00\x00" "abc"s;
  EXPECT_TRUE(DrawingBlockAt(buffer, 0));
  EXPECT_FALSE(DrawingBlockAt(buffer, 1));               // "no drawing"
  EXPECT_FALSE(DrawingBlockAt(buffer, 17));              // length 16 runs past the end
  EXPECT_FALSE(DrawingBlockAt(buffer, 21));              // fewer than 4 bytes left
  EXPECT_FALSE(DrawingBlockAt(buffer, 4000000000u));
  // The full block has 12 bytes; cut to 11, it has 7 left for a length of 8.
  EXPECT_FALSE(DrawingBlockAt(Block(std::string(8, 'x')).substr(0, 11), 0));

  std::string oneByte = "x";  // a block never starts at offset 1
  // Offset 1 is reserved for "no drawing", so the writer has to leave a gap and start the block at
  // 2.
  EXPECT_EQ(AppendDrawingBlock(oneByte, std::vector<TDrawPoint>{{TDrawingType::tdLine, {{1, 1}}}}), 2u);
}

}  // namespace
}  // namespace qz
