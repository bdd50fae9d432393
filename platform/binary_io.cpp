/*
 * Reads and writes numbers and byte blocks in little-endian order, whatever the byte order of the
 * host. The reader checks the bytes left before it touches them and then moves its position, so a
 * read past the end raises PlatformError. The writer appends to its buffer, and its
 * length-prefixed blocks have the layout that the reader's counterpart expects.
 */
#include "platform/binary_io.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/error.h"

namespace qz {
namespace {

// The caller must have checked that sizeof(T) bytes are readable at data.
template <typename T>
T LoadLittleEndian(const char* data) {
  std::uint64_t value = 0;
  // Going through unsigned char stops a byte such as 0xFF from sign-extending over the higher
  // bits. The int16 bytes FE FF give 0xFFFE, which is -2.
  for (std::size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i);
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    return std::bit_cast<T>(static_cast<Bits>(value));
  } else {
    return static_cast<T>(value);
  }
}

template <typename T>
void StoreLittleEndian(std::string& out, T value) {
  std::uint64_t bits;
  // Floats are stored by their bit pattern; make_unsigned_t does not accept floating-point types,
  // so the branch must be chosen at compile time.
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    bits = std::bit_cast<Bits>(value);
  } else {
    bits = static_cast<std::make_unsigned_t<T>>(value);
  }
  for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

// Comparing with what is left, instead of adding count to the position, cannot wrap around for a
// huge count.
void ByteReader::Require(std::size_t count) const {
  if (count > Remaining())
    throw PlatformError("Unexpected end of data: " + std::to_string(count) +
                        " bytes needed at offset " + std::to_string(position_) + ", " +
                        std::to_string(Remaining()) + " left");
}

std::uint8_t ByteReader::ReadUInt8() {
  Require(1);
  return static_cast<std::uint8_t>(bytes_[position_++]);
}

template <typename T>
T ByteReader::ReadValue() {
  Require(sizeof(T));
  const T value = LoadLittleEndian<T>(bytes_.data() + position_);
  position_ += sizeof(T);
  return value;
}

std::int16_t ByteReader::ReadInt16() { return ReadValue<std::int16_t>(); }
std::int32_t ByteReader::ReadInt32() { return ReadValue<std::int32_t>(); }
std::uint32_t ByteReader::ReadUInt32() { return ReadValue<std::uint32_t>(); }
float ByteReader::ReadFloat() { return ReadValue<float>(); }
double ByteReader::ReadDouble() { return ReadValue<double>(); }

std::string ByteReader::ReadBytes(std::size_t count) {
  Require(count);
  std::string out(bytes_.substr(position_, count));
  position_ += count;
  return out;
}

// Dividing the bytes left avoids an overflow in length * unitSize: with 10 bytes left and units of
// 4, a length of 2 passes and 3 fails. A unitSize of 0 skips that bound. When the length is
// rejected, the position already stands behind the prefix.
std::size_t ByteReader::ReadLength(std::size_t unitSize) {
  const std::size_t at = position_;
  const std::int32_t length = ReadInt32();
  if (length < 0 || (unitSize > 0 && static_cast<std::size_t>(length) > Remaining() / unitSize))
    throw PlatformError("Invalid length " + std::to_string(length) + " at offset " +
                        std::to_string(at) + ": " + std::to_string(Remaining()) + " bytes left");
  return static_cast<std::size_t>(length);
}

std::string ByteReader::ReadLengthPrefixed() { return ReadBytes(ReadLength()); }

void ByteReader::Skip(std::size_t count) {
  Require(count);
  position_ += count;
}

void ByteReader::Seek(std::size_t position) {
  // The end itself is a valid position; a later read of one byte or more fails there.
  if (position > bytes_.size())
    throw PlatformError("Seek past the end of data: offset " + std::to_string(position));
  position_ = position;
}

void ByteWriter::WriteInt16(std::int16_t value) { StoreLittleEndian(bytes_, value); }
void ByteWriter::WriteInt32(std::int32_t value) { StoreLittleEndian(bytes_, value); }
void ByteWriter::WriteUInt32(std::uint32_t value) { StoreLittleEndian(bytes_, value); }
void ByteWriter::WriteFloat(float value) { StoreLittleEndian(bytes_, value); }
void ByteWriter::WriteDouble(double value) { StoreLittleEndian(bytes_, value); }

void ByteWriter::WriteLengthPrefixed(std::string_view bytes) {
  // Checked before anything is written, so a block that is too large leaves the output unchanged.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw PlatformError("Block too large for an int32 length");
  WriteInt32(static_cast<std::int32_t>(bytes.size()));
  WriteBytes(bytes);
}

}  // namespace qz
