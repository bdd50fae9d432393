/*
 * Converts between the bytes of a record file and its parts. Splitting reads strictly from front
 * to back: version, drawing data, text, and for version 3500 the media bytes. An unknown version
 * gives no result, while a wrong length after a known version raises RecordError. Joining writes
 * the parts in the same order, which it must, since nothing but the version and the lengths tells
 * the reader where a part begins.
 */
#include "record/game/record_file_format.h"

#include <cstdio>

#include "platform/ansi_codec.h"
#include "platform/base64.h"
#include "platform/binary_io.h"
#include "platform/error.h"
#include "platform/text.h"
#include "record/record_error.h"

namespace qz {
namespace {

constexpr std::size_t kIntSize = 4;

[[noreturn]] void Damaged(const std::string& what) { throw RecordError("The record file is damaged: " + what); }

// Version 4000 counts as known only when the caller allows it.
bool IsKnownVersion(std::int32_t version, bool acceptVersion4000) {
  return version == kRecordVersion2000 || version == kRecordVersion3000 || version == kRecordVersion3500 ||
         (acceptVersion4000 && version == kRecordVersion4000);
}

// An int32 length read from the file, checked against the bytes that remain.
std::size_t CheckedLength(ByteReader& in, const char* what) {
  const std::int32_t length = in.ReadInt32();
  // Tested before the cast, because -1 would become a huge unsigned number and be reported as
  // running past the end.
  if (length < 0) Damaged(std::string(what) + " has a negative length");
  if (static_cast<std::size_t>(length) > in.Remaining())
    Damaged(std::string(what) + " is " + std::to_string(length) + " bytes long, but only " +
            std::to_string(in.Remaining()) + " bytes follow");
  return static_cast<std::size_t>(length);
}

// Gives the character with its code, such as "€" (U+20AC). Codes shorter than four digits are
// padded with zeros.
std::string CodePointName(char32_t codePoint) {
  std::string name;
  AppendUtf8(name, codePoint);
  char hex[16];
  std::snprintf(hex, sizeof hex, " (U+%04X)", static_cast<unsigned>(codePoint));
  return "\"" + name + "\"" + hex;
}

}  // namespace

std::optional<TRecordFileParts> SplitRecordFile(std::string_view bytes, bool acceptVersion4000) {
  ByteReader in(bytes);
  TRecordFileParts parts;
  // Input of fewer than four bytes gets version 0, which is not known, so it is not treated as
  // damaged.
  parts.version = in.Remaining() >= kIntSize ? in.ReadInt32() : 0;
  if (!IsKnownVersion(parts.version, acceptVersion4000)) return std::nullopt;
  // With fewer than four bytes left the drawing data stays empty and those bytes are left for the
  // text.
  if (in.Remaining() >= kIntSize) parts.drawing = in.ReadBytes(CheckedLength(in, "the drawing data"));
  if (parts.version == kRecordVersion2000 || parts.version == kRecordVersion4000) {
    // This text has no length of its own and takes all the bytes that remain.
    parts.ctnText = AnsiCodec::System().Decode(in.ReadBytes(in.Remaining()));
    return parts;
  }
  if (in.Remaining() < kIntSize) Damaged("it ends before the length of its text");
  const std::string base64 = in.ReadBytes(CheckedLength(in, "the text"));
  std::string utf8;
  try {
    utf8 = Base64Decode(base64);
  } catch (const PlatformError& error) {
    Damaged(std::string("its text is not Base64 (") + error.what() + ")");
  }
  // Decoded bytes that are not valid UTF-8 are not refused but converted to UTF-16 and back.
  parts.ctnText = IsValidUtf8(utf8) ? std::move(utf8) : Utf16ToUtf8(Utf8ToUtf16(utf8));
  // A view into the input and not a copy, so the caller's bytes must outlive the parts.
  if (parts.version == kRecordVersion3500) parts.media = bytes.substr(in.Position());
  return parts;
}

std::string JoinRecordFile(std::int32_t version, std::string_view drawing, std::string_view ctnText,
                           TCtnEncoding encoding, std::string_view media) {
  ByteWriter out;
  try {
    out.WriteInt32(version);
    out.WriteLengthPrefixed(drawing);
    if (encoding == TCtnEncoding::Base64Utf8) {
      out.WriteLengthPrefixed(Base64Encode(ctnText));
    } else {
      const AnsiCodec& codec = AnsiCodec::System();
      // The callback runs for a character the code page lacks and throws, so no substitute is ever
      // written.
      out.WriteBytes(codec.Encode(ctnText, [&codec](char32_t codePoint) -> std::string {
        throw RecordError("The record cannot be saved as a version-2000 file: the character " +
                          CodePointName(codePoint) + " does not exist in the code page " + codec.CodePage());
      }));
    }
  } catch (const PlatformError& error) {
    throw RecordError(std::string("The record cannot be saved: ") + error.what());
  }
  // After an ANSI text these bytes would be read back as more text, so media has to be empty with
  // that encoding.
  out.WriteBytes(media);
  return std::move(out).Take();
}

}  // namespace qz
