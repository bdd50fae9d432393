#include <gtest/gtest.h>

#include <memory>

#include "platform/binary_io.h"
#include "record/package/package_format.h"
#include "record/record_error.h"
#include "record/package/resource_package.h"
#include "record/package/zlib_stream.h"

namespace qz {
namespace {

// A package of hand-made parts: the blocks, a tail without machine string, the index
// compressed, and a trailer whose index size may lie.
std::string Assemble(const std::string& blocks, const std::string& index, std::int64_t indexSizeDelta = 0) {
  const std::string packedIndex = ZlibCompress(index);
  ByteWriter out;
  out.WriteBytes(blocks);
  out.WriteBytes(std::string("C\0T", 3) + std::string(kPackageTailSize - 3, 'Q'));
  out.WriteBytes(packedIndex);
  out.WriteInt32(static_cast<std::int32_t>(static_cast<std::int64_t>(packedIndex.size()) + indexSizeDelta));
  out.WriteInt32(1);
  return std::move(out).Take();
}

// An index entry: block size, name length and name text as given (no checks).
std::string Entry(std::int32_t blockSize, std::int32_t nameLength, const std::string& nameText) {
  ByteWriter entry;
  entry.WriteInt32(blockSize);
  entry.WriteInt32(nameLength);
  entry.WriteBytes(nameText);
  return std::move(entry).Take();
}

std::string Index(std::int32_t count, const std::vector<std::string>& entries) {
  ByteWriter index;
  index.WriteInt32(count);
  for (const std::string& e : entries) index.WriteLengthPrefixed(e);
  return std::move(index).Take();
}

class DamagedPackage : public ::testing::Test {
 protected:
  void SetUp() override { LoadPackageFromBytes(EncodePackage(kKept, 7, "mac"), "kept.dat", zip_); }

  // The package must be refused with a clear error and the open package kept as it was.
  void ExpectRefused(const std::string& bytes, const std::string& label) {
    try {
      LoadPackageFromBytes(bytes, "bad.dat", zip_);
      ADD_FAILURE() << label << ": accepted";
    } catch (const RecordError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Damaged package bad.dat: ")) << label << ": " << e.what();
    }
    EXPECT_EQ(zip_->name, "kept.dat") << label;
    EXPECT_EQ(zip_->version, 7) << label;
    EXPECT_EQ(zip_->getFileList(), (std::vector<std::string>{"k|0|4|"})) << label;
  }

  const std::vector<TSingleRecord> kKept = {{"k", "kept"}};
  std::unique_ptr<tZipRecord> zip_;
};

TEST_F(DamagedPackage, EveryTruncationIsRefused) {
  const std::string good = EncodePackage({{{"1.jpg", std::string(300, 'x')}, {"2.jpg", "abc"}}}, 3, "m");
  for (std::size_t length = 0; length < good.size(); ++length)
    ExpectRefused(good.substr(0, length), "truncated to " + std::to_string(length));
}

TEST_F(DamagedPackage, BadLengthsAndStreamsAreRefused) {
  const std::string block = ZlibCompress("hello");
  const std::string nameText = "YS50eHQ=";  // "a.txt"
  const std::string goodEntry = Entry(static_cast<std::int32_t>(block.size()), 8, nameText);
  std::string flippedBlock = block;
  flippedBlock[block.size() / 2] ^= 0x55;
  std::string flippedIndex = Assemble(block, Index(1, {goodEntry}));
  flippedIndex[block.size() + kPackageTailSize + 4] ^= 0x55;

  const struct {
    std::string label;
    std::string bytes;
  } cases[] = {
      {"index size beyond the file", Assemble(block, Index(1, {goodEntry}), 1000)},
      {"index size into the tail", Assemble(block, Index(1, {goodEntry}), static_cast<std::int64_t>(block.size()) + 1)},
      {"negative index size", Assemble(block, Index(1, {goodEntry}), -1000)},
      {"index size one short", Assemble(block, Index(1, {goodEntry}), -1)},
      {"damaged index stream", flippedIndex},
      {"damaged file block", Assemble(flippedBlock, Index(1, {goodEntry}))},
      {"huge file count", Assemble(block, Index(0x7FFFFFFF, {goodEntry}))},
      {"negative file count", Assemble(block, Index(-1, {goodEntry}))},
      {"count above the entries", Assemble(block, Index(2, {goodEntry}))},
      {"entry shorter than its fields", Assemble(block, Index(1, {std::string("\5\0\0", 3)}))},
      {"name longer than its entry", Assemble(block, Index(1, {Entry(static_cast<std::int32_t>(block.size()), 50, nameText)}))},
      {"negative name length", Assemble(block, Index(1, {Entry(static_cast<std::int32_t>(block.size()), -8, nameText)}))},
      {"name not Base64", Assemble(block, Index(1, {Entry(static_cast<std::int32_t>(block.size()), 8, "a.txt!!!")}))},
      {"block beyond the blocks", Assemble(block, Index(1, {Entry(static_cast<std::int32_t>(block.size()) + 1, 8, nameText)}))},
      {"negative block size", Assemble(block, Index(1, {Entry(-1, 8, nameText)}))},
      {"block cut short", Assemble(block, Index(1, {Entry(static_cast<std::int32_t>(block.size()) - 1, 8, nameText)}))},
      {"bytes after a block's stream", Assemble(block + "zz", Index(1, {Entry(static_cast<std::int32_t>(block.size()) + 2, 8, nameText)}))},
      {"empty block", Assemble("", Index(1, {Entry(0, 8, nameText)}))},
  };
  for (const auto& c : cases) ExpectRefused(c.bytes, c.label);

  // The same parts with honest lengths open.
  std::unique_ptr<tZipRecord> zip;
  LoadPackageFromBytes(Assemble(block, Index(1, {goodEntry})), "good.dat", zip);
  EXPECT_EQ(zip->getFileList(), (std::vector<std::string>{"a.txt|0|5|"}));
  EXPECT_EQ(zip->macString, "");
}

TEST(ZlibStream, RoundTripAndOutputLimit) {
  const std::string text(100000, 'z');
  const std::string packed = ZlibCompress(text);
  EXPECT_EQ(ZlibDecompress(packed, "t", text.size()), text);
  EXPECT_THROW((void)ZlibDecompress(packed, "t", text.size() - 1), RecordError);
  EXPECT_EQ(ZlibDecompress(ZlibCompress(""), "t", 0), "");
  EXPECT_THROW((void)ZlibDecompress("", "t", 10), RecordError);
}

}  // namespace
}  // namespace qz
