#include "editor/document/handout_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text.h"

namespace qz::editor {

namespace {

std::string JsonEscape(char32_t codePoint) {
  const auto unit = [](unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
    return std::string(buffer);
  };
  if (codePoint < 0x10000) return unit(static_cast<unsigned>(codePoint));
  const unsigned v = static_cast<unsigned>(codePoint) - 0x10000;
  return unit(0xD800 + (v >> 10)) + unit(0xDC00 + (v & 0x3FF));
}

[[noreturn]] void Fail(const std::string& what) { throw PlatformError(what + ": " + std::strerror(errno)); }

// Syncs a file or folder to disk.
void SyncPath(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + path.string());
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) Fail("cannot flush " + path.string());
}

// zlib's level for an entry. Pictures are compressed already: deflate gains the same few per cent
// on them at every level, and its best level takes the most time there (the bulk of a handout).
// Records, texts and "main.json" shrink well and are small: they keep the best level.
zip_uint32_t DeflateLevel(const std::string& name) {
  static const std::set<std::string, std::less<>> kCompressedPictures{".jpg", ".jpeg", ".png", ".gif"};
  return kCompressedPictures.contains(LowerExtension(name)) ? 1 : 9;
}

void ProgressTick(zip_t*, double, void* state) {
  const auto* progress = static_cast<const std::function<void()>*>(state);
  (*progress)();
}

// Builds the archive into an existing (empty) file.
void WriteArchive(const std::filesystem::path& folder, const std::vector<std::string>& names,
                  const std::filesystem::path& file, const std::function<void()>& progress) {
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (zip == nullptr) throw PlatformError("cannot create " + file.string());
  const auto fail = [&](const std::string& what) {
    const std::string message = what + ": " + zip_strerror(zip);
    zip_discard(zip);
    throw PlatformError(message);
  };
  for (const std::string& name : names) {
    const std::filesystem::path source_path = folder / name;
    zip_source_t* source = zip_source_file(zip, source_path.c_str(), 0, -1);
    if (source == nullptr) fail("cannot read " + source_path.string());
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      fail("cannot add " + name);
    }
    if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, DeflateLevel(name)) != 0) {
      fail("cannot deflate " + name);
    }
  }
  if (progress) zip_register_progress_callback_with_state(zip, 0.01, ProgressTick, nullptr, const_cast<std::function<void()>*>(&progress));
  if (zip_close(zip) != 0) fail("cannot write " + file.string());
}

}  // namespace

std::string EncodeMainJson(const Json& document) {
  const std::string utf8 = document.dump(-1, ' ', false, Json::error_handler_t::replace);
  return AnsiCodec::System().Encode(utf8, JsonEscape) + "\r\n";
}

Json DecodeMainJson(std::string_view bytes) {
  // Other tools write UTF-8 without a mark; read in the code page it would come out garbled and
  // the next save would write it so.
  const bool utf8 = DetectByteOrderMark(bytes).encoding == TextEncoding::None && IsMultiByteUtf8(bytes);
  const std::string text = utf8 ? std::string(bytes) : DecodeTextFile(bytes, &AnsiCodec::System);
  return ParseJson(TrimView(text));
}

void WriteFolderArchive(const std::filesystem::path& folder, const std::vector<std::string>& names,
                        const std::filesystem::path& target, const std::function<void()>& progress) {
  const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
  const std::filesystem::path temp = CreateTemporarySibling(target);
  try {
    WriteArchive(folder, names, temp, progress);
    SyncPath(temp, O_RDONLY);
    if (::rename(temp.c_str(), target.c_str()) != 0) Fail("cannot replace " + target.string());
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
  SyncPath(parent, O_RDONLY | O_DIRECTORY);
}

}  // namespace qz::editor
