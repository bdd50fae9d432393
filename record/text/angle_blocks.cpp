/*
 * Counts the depth up at "<" and down at ">", so inner blocks never end the scan.
 */
#include "record/text/angle_blocks.h"

namespace qz {

std::size_t FindBlockEnd(std::string_view text, std::size_t from, int depth) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '<') ++depth;
    else if (text[i] == '>' && --depth == 0) return i + 1;
  }
  return std::string_view::npos;
}

}  // namespace qz
