#include "record/text/angle_blocks.h"

namespace qz {

std::size_t FindBlockEnd(std::string_view text, std::size_t from, int depth) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '<') ++depth;
    else if (text[i] == '>' && --depth == 0) return i + 1;
  }
  return std::string_view::npos;
}

std::size_t FindNodeEnd(std::string_view text, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '<') ++depth;
    else if (ch == '>' && depth > 0) --depth;
    else if (ch == ';' && depth == 0) return i;
  }
  return std::string_view::npos;
}

}  // namespace qz
