// libFuzzer target: files into the count of a ZIP archive's entries made before the archive is
// opened. Nothing may crash, and whenever the count lets a file through, the ZIP reader opening it
// with its consistency checks finds no more entries than the bound (the first byte chooses it).
#include <sys/mman.h>
#include <unistd.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/notes/zip_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::uint64_t max_entries = data[0] % 32;
  const int fd = ::memfd_create("zip_directory_fuzz", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  if (size > 1 && ::write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (qz::notes::ZipEntriesWithin(path, max_entries)) {
    int error = 0;
    if (zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error)) {
      if (zip_get_num_entries(zip, 0) > static_cast<zip_int64_t>(max_entries)) std::abort();
      zip_discard(zip);
    }
  }
  ::close(fd);
  return 0;
}
