#pragma once
#include <string>
#include <string_view>

namespace qz {

enum class Base64Lines { Wrap76, Single };

// Standard-alphabet Base64 with "=" padding. Wrap76 breaks the text into lines of 76
// characters joined by CR LF (no break after the last line).
[[nodiscard]] std::string Base64Encode(std::string_view bytes, Base64Lines lines = Base64Lines::Wrap76);

// Decodes Base64, skipping CR and LF anywhere. Any other character outside the alphabet,
// misplaced "=" or a truncated final group raises PlatformError. Missing padding is accepted.
[[nodiscard]] std::string Base64Decode(std::string_view text);

}  // namespace qz
