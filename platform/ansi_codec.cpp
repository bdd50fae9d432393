#include "platform/ansi_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace qz {
namespace {

// One iconv conversion descriptor, closed on scope exit.
class IconvHandle {
 public:
  IconvHandle(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      throw PlatformError("Unknown code page: " + (to == "UTF-8" ? from : to));
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // Converts as much as it can; returns false when stopped at a bad or incomplete sequence,
  // leaving `in` at that sequence.
  bool Convert(std::string_view& in, std::string& out) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t r = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (r == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        ok = false;
        break;
      }
    }
    in = std::string_view(inPtr, inLeft);
    return ok;
  }

 private:
  iconv_t handle_;
};

std::string HexCodePoint(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

}  // namespace

AnsiCodec::AnsiCodec(std::string codePage) : codePage_(std::move(codePage)) {
  IconvHandle probe("UTF-8", codePage_);  // fails early on an unknown name
  // A code page keeps ASCII when all 128 ASCII bytes in a row decode to themselves; stateful
  // encodings (UTF-7, HZ, ISO-2022) fail this, since their shift characters are among them.
  std::string ascii(0x80, '\0');
  for (std::size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>(i);
  std::string_view in = ascii;
  std::string out;
  keepsAscii_ = probe.Convert(in, out) && out == ascii;
}

const AnsiCodec& AnsiCodec::System() {
  // A name iconv does not know raises the error again at every call, naming where it was set.
  static const AnsiCodec codec = [] {
    const std::string name = settings::AnsiCodePage();
    try {
      return AnsiCodec(name);
    } catch (const PlatformError&) {
      throw PlatformError("The code page \"" + name + "\" that QZ_ANSI_CODEPAGE names is unknown");
    }
  }();
  return codec;
}

bool AnsiCodec::DecodesUnchanged(std::string_view bytes) const { return keepsAscii_ && IsAscii(bytes); }

std::string AnsiCodec::Decode(std::string_view bytes) const {
  if (DecodesUnchanged(bytes)) return std::string(bytes);
  IconvHandle handle("UTF-8", codePage_);
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  while (!handle.Convert(bytes, out)) {
    AppendUtf8(out, 0xFFFD);
    bytes.remove_prefix(1);
  }
  return out;
}

std::string AnsiCodec::Encode(std::string_view utf8, const Unmappable& onUnmappable) const {
  if (!IsValidUtf8(utf8)) throw PlatformError("Text to encode is not valid UTF-8");
  IconvHandle handle(codePage_, "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  while (!handle.Convert(utf8, out)) {
    std::size_t length = 0;
    const char32_t cp = NextCodePoint(utf8, length);
    if (!onUnmappable)
      throw PlatformError("Character " + HexCodePoint(cp) + " does not exist in code page " +
                          codePage_);
    std::string replacement = onUnmappable(cp);
    std::string_view rest = replacement;
    if (!handle.Convert(rest, out))
      throw PlatformError("Replacement for " + HexCodePoint(cp) + " does not exist in code page " +
                          codePage_);
    utf8.remove_prefix(length);
  }
  return out;
}

bool AnsiCodec::CanEncode(std::string_view utf8) const {
  if (!IsValidUtf8(utf8)) return false;
  IconvHandle handle(codePage_, "UTF-8");
  std::string out;
  return handle.Convert(utf8, out);
}

}  // namespace qz
