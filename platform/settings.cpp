#include "platform/settings.h"

#include <cstdlib>

namespace qz::settings {

std::string Get(const char* name, const std::string& defaultValue) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : defaultValue;
}

std::string AnsiCodePage() { return Get("QZ_ANSI_CODEPAGE", "CP936"); }

std::string PrintPdfPath() { return Get("QZ_PRINT_PDF", ""); }

std::string PrintAddressLine() { return Get("QZ_PRINT_ADDRESS", ""); }

std::string PrintImagePath() { return Get("QZ_PRINT_IMAGE", ""); }

}  // namespace qz::settings
