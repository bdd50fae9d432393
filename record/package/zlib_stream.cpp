/*
 * Packs and unpacks whole in-memory buffers with zlib. Both loops point zlib at the unconsumed
 * input on each pass and work out progress from what avail_in has left. Compression writes
 * straight into the result string and grows it, while decompression goes through a fixed buffer,
 * so the size limit is tested before anything is appended.
 */
#include "record/package/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "record/record_error.h"

namespace qz {
namespace {

// zlib counts in uInt; feed large inputs in pieces it can take.
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

}  // namespace

std::string ZlibCompress(std::string_view bytes) {
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw RecordError("Cannot start zlib compression");
  std::string out;
  // The spare 64 bytes keep the growth test below from firing on the first pass. The bound covers
  // one chunk at most; larger input relies on the growth.
  out.resize(deflateBound(&z, static_cast<uLong>(std::min(bytes.size(), kMaxChunk))) + 64);
  std::size_t consumed = 0;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    const std::size_t chunk = std::min(bytes.size() - consumed, kMaxChunk);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
    z.avail_in = static_cast<uInt>(chunk);
    // Grow when the output is nearly full or the last call could make no progress.
    if (out.size() - z.total_out < 64 || result == Z_BUF_ERROR) out.resize(out.size() * 2);
    const std::size_t produced = z.total_out;
    // Set after the resize, which may have moved the buffer.
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = static_cast<uInt>(std::min(out.size() - produced, kMaxChunk));
    // Once true this stays true, as zlib wants Z_FINISH repeated until Z_STREAM_END. Empty input
    // sets it on the first pass.
    const bool last = consumed + chunk == bytes.size();
    result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    consumed += chunk - z.avail_in;
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      deflateEnd(&z);
      throw RecordError("zlib compression failed");
    }
  }
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string ZlibDecompress(std::string_view stream, std::string_view what, std::size_t maxOutput) {
  std::string out;
  ZlibDecompressAppend(stream, what, maxOutput, out);
  return out;
}

void ZlibDecompressAppend(std::string_view stream, std::string_view what, std::size_t maxOutput, std::string& out) {
  const std::size_t start = out.size();
  // Cuts out back to its length on entry and hands the error to the throw expression.
  const auto fail = [&](const std::string& reason) {
    out.resize(start);
    return RecordError(std::string(what) + ": " + reason);
  };
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw fail("cannot start zlib decompression");
  std::array<char, 64 * 1024> buffer;
  std::size_t consumed = 0;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    const std::size_t chunk = std::min(stream.size() - consumed, kMaxChunk);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + consumed));
    z.avail_in = static_cast<uInt>(chunk);
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&z, Z_NO_FLUSH);
    consumed += chunk - z.avail_in;
    const std::size_t produced = buffer.size() - z.avail_out;
    // Z_BUF_ERROR with input left just leads to another pass; with all input used, no more output
    // can come, so the stream is truncated.
    if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
        (result == Z_BUF_ERROR && consumed == stream.size())) {
      inflateEnd(&z);
      throw fail(result == Z_BUF_ERROR ? "the compressed data ends early" : "the compressed data is damaged");
    }
    if (out.size() - start + produced > maxOutput) {
      inflateEnd(&z);
      throw fail("the data expands beyond " + std::to_string(maxOutput) + " bytes");
    }
    out.append(buffer.data(), produced);
  }
  inflateEnd(&z);
  // inflate stops at the end of the stream: 3 bytes after a 97-byte stream leave consumed at 97 of
  // 100.
  if (consumed != stream.size()) throw fail("unexpected bytes after the compressed data");
}

}  // namespace qz
