#include "editor/core/editor_context.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/error.h"

namespace qz::editor {

namespace {

// Eight letters or digits, like the names the temporary-file service hands out.
std::string RandomStem() {
  static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::string stem(8, ' ');
  for (char& c : stem) c = kChars[pick(engine)];
  return stem;
}

}  // namespace

EditorContext& EditorContext::Instance() {
  static EditorContext context;
  return context;
}

std::string EditorContext::BufferFile(std::string_view fileName) const {
  return BufferPath + std::string(fileName);
}

std::string EditorContext::NewBufferFileName(std::string_view ext) {
  // Reserving the name in the working folder itself (rather than in the temporary folder)
  // leaves no stray empty file behind and makes the existence test and the reservation one step.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string name = RandomStem() + std::string(ext);
    const std::string path = BufferFile(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      throw PlatformError("cannot create " + path + ": " + std::strerror(errno));
    }
  }
  throw PlatformError("no free file name in " + BufferPath);
}

std::string EditorContext::NewComponentName(std::string_view className) {
  std::string name(className.empty() ? className : className.substr(1));
  name += std::to_string(ObjectNameCounter++);
  return name;
}

}  // namespace qz::editor
