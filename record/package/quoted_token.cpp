#include "record/package/quoted_token.h"

#include <utility>

#include "platform/text.h"

namespace qz {

std::string CutQuotedToken(std::string& src, char sep) {
  src = Trim(src);
  if (src.empty()) return {};
  std::size_t separator = src.find(sep);
  if (separator == std::string::npos) return std::exchange(src, {});
  std::string token;
  const std::size_t closingQuote = src.front() == '"' ? src.find('"', 1) : std::string::npos;
  if (closingQuote != std::string::npos) {
    token = src.substr(0, closingQuote + 1);
    separator = src.find(sep, closingQuote + 1);
  } else {
    // An unclosed quote cannot protect a separator: the field ends at the first one.
    token = src.substr(0, separator);
  }
  src.erase(0, separator == std::string::npos ? src.size() : separator + 1);
  return token;
}

}  // namespace qz
