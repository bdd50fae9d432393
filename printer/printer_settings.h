#pragma once
#include <string>

namespace qz::settings {

// QZ_PRINT_LOCATION: the match location written into every printed record, which the record
// printer prints as the page title; default "对局记录".
[[nodiscard]] std::string PrintLocation();

}  // namespace qz::settings
