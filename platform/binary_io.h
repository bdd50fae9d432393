#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Reads little-endian values from a byte buffer it does not own. Every read checks the bytes
// that remain and raises PlatformError instead of reading past the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::uint8_t ReadUInt8();
  [[nodiscard]] std::int16_t ReadInt16();
  [[nodiscard]] std::int32_t ReadInt32();
  [[nodiscard]] std::uint32_t ReadUInt32();
  [[nodiscard]] float ReadFloat();
  [[nodiscard]] double ReadDouble();
  // The next `count` bytes; pre-condition: none (a count beyond the end raises).
  [[nodiscard]] std::string ReadBytes(std::size_t count);
  // An int32 length followed by that many bytes; a negative or too long length raises.
  [[nodiscard]] std::string ReadLengthPrefixed();
  // An int32 length or count checked to be >= 0 and, multiplied by unitSize, to fit in
  // what remains.
  [[nodiscard]] std::size_t ReadLength(std::size_t unitSize = 1);
  void Skip(std::size_t count);
  void Seek(std::size_t position);

  [[nodiscard]] std::size_t Position() const { return position_; }
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - position_; }
  [[nodiscard]] bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  void Require(std::size_t count) const;
  template <typename T>
  T ReadValue();
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Appends little-endian values to a growing byte string.
class ByteWriter {
 public:
  void WriteUInt8(std::uint8_t value) { bytes_ += static_cast<char>(value); }
  void WriteInt16(std::int16_t value);
  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteBytes(std::string_view bytes) { bytes_ += bytes; }
  // An int32 length then the bytes; raises PlatformError above 2 GiB.
  void WriteLengthPrefixed(std::string_view bytes);

  [[nodiscard]] const std::string& Bytes() const& { return bytes_; }
  [[nodiscard]] std::string Take() && { return std::move(bytes_); }
  [[nodiscard]] std::size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace qz
