#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/package/package_entry.h"

// The byte layout of a resource package: every file compressed by itself (zlib) from offset 0,
// a 512-byte tail ("C", 0, "T", an optional scrambled machine string, filler letters), the
// compressed index, its int32 size and the int32 package version.
namespace qz {

inline constexpr std::size_t kPackageTailSize = 512;
// The longest stored machine string that fits the tail after its mark and length.
inline constexpr std::size_t kMaxStoredMacString = kPackageTailSize - 3 - 4;
// Upper bound of a package's decompressed files; keeps offsets within int32 as the index
// format has them, and a damaged package from exhausting memory.
inline constexpr std::size_t kMaxPackageData = std::size_t{1} << 30;

// A package decoded from its bytes.
struct PackageContent {
  std::int32_t version = -1;
  std::string macString;
  std::vector<TSingleRecord> files;  // in index order
};

// Encodes files (empty ones included) in this order as a package. A machine string whose
// stored form exceeds kMaxStoredMacString is left out. RecordError when the data is too large.
[[nodiscard]] std::string EncodePackage(std::span<const TSingleRecord> files, std::int32_t version,
                                        std::string_view macString);

// Decodes a whole package. Every length is checked against the bytes there; a damaged package
// raises RecordError. A tail whose machine-string length does not fit means no machine string.
[[nodiscard]] PackageContent DecodePackage(std::string_view bytes);

}  // namespace qz
