/*
 * Feeds truncated, damaged and oversized packages to LoadPackageFromBytes and checks that the
 * loader ends in RecordError instead of opening them. Entry builds one index entry, Index joins
 * entries behind a count, and Assemble adds blocks, tail and trailer, so a test can make one field
 * lie and keep the rest valid. The fixture holds an open package that must survive each refusal.
 * The index bomb is loaded in a forked child, because the address-space limit it needs would
 * otherwise stay on the test process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>

#include "platform/binary_io.h"
#include "record/package/package_format.h"
#include "record/record_error.h"
#include "record/package/resource_package.h"
#include "record/package/zlib_stream.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_CLANG_ASAN 1
#endif
#endif
#ifndef QZ_CLANG_ASAN
#define QZ_CLANG_ASAN 0
#endif

namespace qz {
namespace {

// A package of hand-made parts: the blocks, a tail without machine string, the index
// compressed, and a trailer whose index size may lie.
std::string Assemble(const std::string& blocks, const std::string& index, std::int64_t indexSizeDelta = 0) {
  const std::string packedIndex = ZlibCompress(index);
  ByteWriter out;
  out.WriteBytes(blocks);
  // The explicit length 3 keeps the zero byte; built from the bare literal, the string would end
  // after C and the tail would come out two bytes short.
  out.WriteBytes(std::string("C\0T", 3) + std::string(kPackageTailSize - 3, 'Q'));
  out.WriteBytes(packedIndex);
  // The sum is taken in 64 bits before narrowing. A delta of 0 gives the honest size, while -1000
  // on a small index turns the stored size negative.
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
  // Version 7 and the name kept.dat differ from what the damaged packages carry, so a partial
  // replacement would show.
  void SetUp() override { LoadPackageFromBytes(EncodePackage(kKept, 7, "mac"), "kept.dat", zip_); }

  // The package must be refused with a clear error and the open package kept as it was.
  void ExpectRefused(const std::string& bytes, const std::string& label) {
    // ADD_FAILURE does not leave the function, so the checks on the kept package run even after a
    // wrong acceptance. An exception of another type is not caught here and fails the test.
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
  // The index size is read from the end of the file, so a cut puts other bytes in the trailer's
  // place; below 8 bytes there is no room for a trailer at all.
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
  // Blocks and tail precede the index, so this is the fifth byte of its zlib stream, past the
  // two-byte header. The stored sizes stay right, and the damage shows only on decompression.
  flippedIndex[block.size() + kPackageTailSize + 4] ^= 0x55;

  // Before the index lie block.size() + kPackageTailSize bytes. Raising the index size by
  // block.size() + 1 leaves kPackageTailSize - 1 of them, one too few for the tail.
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
  // The control case: it shows that the refusals above come from the altered part and not from the
  // hand-made layout.
  LoadPackageFromBytes(Assemble(block, Index(1, {goodEntry})), "good.dat", zip);
  EXPECT_EQ(zip->getFileList(), (std::vector<std::string>{"a.txt|0|5|"}));
  EXPECT_EQ(zip->macString, "");
}

// Runs the setting for the life of a test.
class PackageLimit {
 public:
  explicit PackageLimit(const char* mebibytes) { setenv("QZ_PACKAGE_MAX_MB", mebibytes, 1); }
  ~PackageLimit() { unsetenv("QZ_PACKAGE_MAX_MB"); }
  PackageLimit(const PackageLimit&) = delete;
  PackageLimit& operator=(const PackageLimit&) = delete;
};

TEST_F(DamagedPackage, WhatAPackageMayDecompressToIsLimited) {
  // The object needs a name: a temporary would be destroyed at the end of the statement, and the
  // limit would be gone before the first load.
  const PackageLimit limit("1");
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::string block = ZlibCompress("hello");
  const std::string nameText = "YS50eHQ=";  // "a.txt"
  const std::string entry = Entry(static_cast<std::int32_t>(block.size()), 8, nameText);
  std::string manyBlocks;
  std::vector<std::string> manyEntries;
  for (int i = 0; i < 100; ++i) {
    manyBlocks += block;
    manyEntries.push_back(entry);
  }
  // The two halves add up to exactly 1 MiB, so it is the index, counted too, that takes them over.
  // The block case offers 99 * 8 = 792 bytes where 100 files need 800; the index case offers 4 +
  // 1200 - 1 = 1203 bytes, one less than the count and 100 entries of 12 take.
  const struct {
    std::string label;
    std::string bytes;
  } cases[] = {
      {"one file above the limit", EncodePackage({{{"big", std::string(kMiB + 1, 'b')}}}, 1, "")},
      {"two files above it together", EncodePackage({{{"a", std::string(kMiB / 2, 'a')}, {"b", std::string(kMiB / 2, 'b')}}}, 1, "")},
      {"an index above it", Assemble(block, Index(1, {entry}) + std::string(kMiB, '\0'))},
      // Every file needs a block of at least 8 bytes and an index entry of at least 12.
      {"more files than the blocks hold", Assemble(manyBlocks.substr(0, 99 * 8), Index(100, manyEntries))},
      {"more files than the index holds", Assemble(manyBlocks, Index(100, manyEntries).substr(0, 4 + 100 * 12 - 1))},
  };
  for (const auto& c : cases) ExpectRefused(c.bytes, c.label);

  // Just within the limit, the index included, opens.
  std::unique_ptr<tZipRecord> zip;
  // 1048576 - 100 = 1048476 bytes of data leave 100 for the decompressed index, which holds one
  // short name.
  LoadPackageFromBytes(EncodePackage({{{"fits", std::string(kMiB - 100, 'f')}}}, 1, ""), "fits.dat", zip);
  EXPECT_EQ(zip->getFileList(), (std::vector<std::string>{"fits|0|1048476|"}));
  EXPECT_EQ(zip->dataStream.size(), kMiB - 100);
}

// A package of about 1 MB whose index decompresses to 1 GiB and claims 2^28 - 1 files. The
// index is 1024 chunks of 1 MiB, each compressed after a full flush, so that the 1023 chunks of
// zeros compress to the same bytes and are compressed once.
std::string IndexBomb() {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  constexpr int kChunks = 1024;
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
  // Twice a chunk leaves deflate room to finish each flush in one call, which the returned length
  // relies on.
  std::string buffer(2 * kChunk, '\0');
  const auto compress = [&](std::string chunk, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_in = static_cast<uInt>(chunk.size());
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = static_cast<uInt>(buffer.size());
    EXPECT_EQ(deflate(&z, flush), flush == Z_FINISH ? Z_STREAM_END : Z_OK);
    return buffer.substr(0, buffer.size() - z.avail_out);
  };
  ByteWriter count;
  // After the four-byte count, four zero bytes are left for each claimed file: 4 + 4 * (2^28 - 1)
  // = 2^30, the whole 1 GiB.
  count.WriteInt32((1 << 28) - 1);
  const std::string zeros(kChunk, '\0');
  // The count replaces four zeros, so this chunk is also exactly kChunk long, as the checksum
  // arithmetic below assumes.
  std::string first = count.Bytes() + zeros.substr(4);
  std::string packed = compress(first, Z_FULL_FLUSH);
  const std::string packedZeros = compress(zeros, Z_FULL_FLUSH);
  for (int i = 1; i < kChunks; ++i) packed += packedZeros;
  // deflate has seen just two chunks, so the checksum it appends here covers 2 MiB and not the 1
  // GiB the stream now stands for; those last four bytes are replaced below.
  std::string end = compress("", Z_FINISH);
  deflateEnd(&z);
  // The stream ends in the checksum of everything it holds, written big-endian.
  uLong sum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(first.data()), static_cast<uInt>(kChunk));
  const uLong zerosSum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(kChunk));
  for (int i = 1; i < kChunks; ++i) sum = adler32_combine(sum, zerosSum, static_cast<z_off_t>(kChunk));
  end.resize(end.size() - 4);
  for (int shift = 24; shift >= 0; shift -= 8) end += static_cast<char>((sum >> shift) & 0xFF);
  packed += end;

  ByteWriter out;
  out.WriteBytes(std::string("C\0T", 3) + std::string(kPackageTailSize - 3, 'Q'));
  out.WriteBytes(packed);
  out.WriteInt32(static_cast<std::int32_t>(packed.size()));
  out.WriteInt32(1);
  return std::move(out).Take();
}

TEST(PackageMemory, AnIndexBombEndsInRecordErrorWithinTwoGigabytes) {
#if defined(__SANITIZE_ADDRESS__) || QZ_CLANG_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  const std::string bomb = IndexBomb();
  ASSERT_LT(bomb.size(), std::size_t{2} << 20);
  // The loader runs in a child process limited as by "ulimit -v 2000000"; its exit code tells
  // how it ended: 0 RecordError at the limit of the index, 4 another RecordError, 1 opened, 2
  // any other exception.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{2000000ul * 1024, 2000000ul * 1024};
    // Exit code 3 marks a limit that could not be set, so the parent does not take it for a loader
    // result.
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    int code = 1;
    try {
      std::unique_ptr<tZipRecord> zip;
      LoadPackageFromBytes(bomb, "bomb.dat", zip);
    } catch (const RecordError& e) {
      code = std::string(e.what()).find("package index: the data expands beyond") != std::string::npos ? 0 : 4;
    } catch (...) {
      code = 2;
    }
    // _exit ends the child without running the exit handlers and output flushing it inherited from
    // the test process.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ZlibStream, RoundTripAndOutputLimit) {
  const std::string text(100000, 'z');
  const std::string packed = ZlibCompress(text);
  // The limit is inclusive: 100000 bytes pass under a limit of 100000 and throw under 99999.
  EXPECT_EQ(ZlibDecompress(packed, "t", text.size()), text);
  EXPECT_THROW((void)ZlibDecompress(packed, "t", text.size() - 1), RecordError);
  EXPECT_EQ(ZlibDecompress(ZlibCompress(""), "t", 0), "");
  EXPECT_THROW((void)ZlibDecompress("", "t", 10), RecordError);
}

}  // namespace
}  // namespace qz
