#pragma once
#include <cstddef>
#include <string_view>

// Scanning of angle-bracket blocks, which nest in record texts: "<" opens a block, ">" closes it.
namespace qz {

// The index just past the ">" that brings the depth (depth at `from`) down to 0, or npos when
// the text ends first.
[[nodiscard]] std::size_t FindBlockEnd(std::string_view text, std::size_t from, int depth = 1);

}  // namespace qz
