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
// Upper bound of the files of a package written here; keeps offsets within int32 as the index
// format has them. Reading takes the lower bound its caller gives.
inline constexpr std::size_t kMaxPackageData = std::size_t{1} << 30;

// Where one file of a decoded package lies in its data.
struct PackedFile {
  std::string name;
  std::size_t offset = 0;
  std::size_t size = 0;
  friend bool operator==(const PackedFile&, const PackedFile&) = default;
};

// A package decoded from its bytes: the files decompressed one after another into data.
struct PackageContent {
  std::int32_t version = -1;
  std::string macString;
  std::string data;
  std::vector<PackedFile> files;  // in index order
};

// Encodes files (empty ones included) in this order as a package. A machine string whose
// stored form exceeds kMaxStoredMacString is left out. RecordError when the data is too large.
[[nodiscard]] std::string EncodePackage(std::span<const TSingleRecord> files, std::int32_t version,
                                        std::string_view macString);

// Decodes a whole package. Every length and count is checked against the bytes that must hold
// it; a damaged package, or one whose index and files decompress to more than maxData bytes
// together, raises RecordError. A tail whose machine-string length does not fit means no
// machine string.
[[nodiscard]] PackageContent DecodePackage(std::string_view bytes, std::size_t maxData);

}  // namespace qz
