#pragma once
#include <cstddef>
#include <string>

namespace qz::settings {

// The value of the environment variable `name` (a QZ_* setting) or, when it is unset or
// empty, the default given.
[[nodiscard]] std::string Get(const char* name, const std::string& defaultValue);

// QZ_ANSI_CODEPAGE: the code page of files without a byte-order mark; default CP936.
[[nodiscard]] std::string AnsiCodePage();

// QZ_PRINT_PDF: when set, print jobs are written to this PDF file instead of a printer.
[[nodiscard]] std::string PrintPdfPath();

// QZ_PRINT_ADDRESS: the address line at the top left of printed record pages; default none.
[[nodiscard]] std::string PrintAddressLine();

// QZ_PRINT_IMAGE: the image file the record printer saves its page picture to; default none.
[[nodiscard]] std::string PrintImagePath();

// QZ_PACKAGE_MAX_MB: the most one resource package may decompress to, in MiB (1 to 1024); a
// value that is not such a number means the default, 256 MiB.
[[nodiscard]] std::size_t PackageDataLimit();

}  // namespace qz::settings
