// The snapshot job-list reader on arbitrary bytes: no crash, no hang, no read past the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qipu_library/board_shots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)qz::qipu::ReadJobList(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
