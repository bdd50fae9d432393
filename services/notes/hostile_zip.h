#pragma once
// A small ZIP archive written by hand, for the fault switch that serves a zip-slip package.
#include <string>
#include <utility>
#include <vector>

namespace qz::notes {

// A ZIP (stored entries) holding the given names and contents exactly as given, "../" included.
[[nodiscard]] std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace qz::notes
