/*
 * Reads settings from the process environment on every call and keeps none, so a changed variable
 * shows at the next call.
 */
#include "platform/settings.h"

#include <cstdlib>

#include "platform/text.h"

namespace qz::settings {

std::string Get(const char* name, const std::string& defaultValue) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : defaultValue;
}

std::string AnsiCodePage() { return Get("QZ_ANSI_CODEPAGE", "CP936"); }

std::string PrintPdfPath() { return Get("QZ_PRINT_PDF", ""); }

std::string PrintAddressLine() { return Get("QZ_PRINT_ADDRESS", ""); }

std::string PrintImagePath() { return Get("QZ_PRINT_IMAGE", ""); }

std::size_t PackageDataLimit() {
  constexpr int kDefaultMiB = 256;
  constexpr int kMaxMiB = 1024;  // package offsets are int32
  const int mib = ParseWholeInt(Trim(Get("QZ_PACKAGE_MAX_MB", ""))).value_or(kDefaultMiB);
  // The range check comes before the shift: 1024 gives 2^30, which still fits an int32, while 0 or
  // 2000 falls back to 256.
  return static_cast<std::size_t>(mib >= 1 && mib <= kMaxMiB ? mib : kDefaultMiB) << 20;
}

}  // namespace qz::settings
