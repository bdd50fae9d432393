#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// Compresses bytes into one stream in the zlib format at the default level.
[[nodiscard]] std::string ZlibCompress(std::string_view bytes);

// Decompresses one complete zlib stream that fills `stream` exactly. A damaged, truncated or
// over-long stream, trailing bytes, or an output above maxOutput raise RecordError naming
// `what`.
[[nodiscard]] std::string ZlibDecompress(std::string_view stream, std::string_view what, std::size_t maxOutput);
// The same, appending the output to out (at most maxOutput bytes more); on an error out keeps
// only what it held before.
void ZlibDecompressAppend(std::string_view stream, std::string_view what, std::size_t maxOutput, std::string& out);

}  // namespace qz
