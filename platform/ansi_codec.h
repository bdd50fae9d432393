#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qz {

// The system's "ANSI" code page (a Windows multi-byte code page such as CP936) over iconv.
// Texts inside the program are UTF-8; this converts at the edge of files that have no
// byte-order mark.
class AnsiCodec {
 public:
  // Called for each character the code page lacks; returns UTF-8 text to write in its place
  // (an escape of the file format, say). The returned text must itself be encodable.
  using Unmappable = std::function<std::string(char32_t codePoint)>;

  // Pre-condition: codePage is a name iconv knows ("CP936", "CP1252", …); otherwise
  // PlatformError.
  explicit AnsiCodec(std::string codePage);

  // The codec for the code page set by QZ_ANSI_CODEPAGE (default CP936); PlatformError naming
  // the setting when iconv does not know that name.
  [[nodiscard]] static const AnsiCodec& System();

  [[nodiscard]] const std::string& CodePage() const { return codePage_; }

  // Code-page bytes to UTF-8. A byte sequence the code page does not define becomes U+FFFD.
  // ASCII text in a code page that keeps ASCII as it is comes back unchanged without iconv.
  [[nodiscard]] std::string Decode(std::string_view bytes) const;
  // True when Decode gives the bytes back as they are (ASCII text in a code page that keeps
  // ASCII), so that a caller holding them can keep them without a copy.
  [[nodiscard]] bool DecodesUnchanged(std::string_view bytes) const;

  // UTF-8 to code-page bytes. A character the code page lacks goes to onUnmappable; without
  // one, PlatformError names the character. Invalid UTF-8 raises PlatformError.
  [[nodiscard]] std::string Encode(std::string_view utf8, const Unmappable& onUnmappable = {}) const;

  // True when every character of the UTF-8 text exists in the code page.
  [[nodiscard]] bool CanEncode(std::string_view utf8) const;

 private:
  std::string codePage_;
  bool keepsAscii_ = false;  // every byte below 0x80 decodes to itself
};

}  // namespace qz
