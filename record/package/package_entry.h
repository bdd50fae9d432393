#pragma once
#include <cstdint>
#include <string>

namespace qz {

// One index entry of a resource package: the compressed size of a file's block and its name,
// stored as int32 size, int32 n and the n characters of the name's Base64 text (UTF-8 bytes,
// 76-column lines joined by CR LF).
class TSingleFile {
 public:
  // Builds the entry bytes for a name and a compressed size (>= 0).
  void SetInfo(const std::string& theName, std::int32_t theSize);
  // Reads FileSize and FileName back from Buffer; RecordError when Buffer is too short, a
  // length is negative or the name is not Base64. Bytes after the name are ignored.
  void ReadInfo();

  std::string FileName;
  std::int32_t FileSize = 0;   // compressed size of the file's block
  std::string Buffer;          // the entry bytes
  std::int32_t BufferLength = 0;
};

// A file queued for writing into a package: its name and its (uncompressed) bytes.
struct TSingleRecord {
  std::string FFileName;
  std::string FData;
  friend bool operator==(const TSingleRecord&, const TSingleRecord&) = default;
};

}  // namespace qz
