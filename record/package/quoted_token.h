#pragma once
#include <string>

namespace qz {

// Takes the next sep-separated field off the front of src, keeping a leading double-quoted part
// whole: src is trimmed first; the token is the text before the first sep, or, when src starts
// with a double quote that is closed later, the text through the closing quote (both quotes
// kept), and src then loses everything through the next sep. Without sep the token is the
// whole trimmed text and src becomes empty. The token itself is not trimmed.
std::string CutQuotedToken(std::string& src, char sep);

}  // namespace qz
