/*
 * Queries one CPUID leaf and formats its four registers as fixed-width hexadecimal text.
 */
#include "qipu_library/cpu_id.h"

#include <array>
#include <cstdint>
#include <cstdio>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace qz::qipu {

std::string CpuIdText() {
  std::array<std::uint32_t, 4> registers{};  // eax, ebx, ecx, edx
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A return of 0 means the leaf is unsupported, so registers keeps its zeros.
  if (__get_cpuid_count(1, 0, &eax, &ebx, &ecx, &edx) != 0) registers = {eax, ebx & 0x00FFFFFFu, ecx, edx};
#endif
  // 32 digits, 3 hyphens and the terminating zero fill exactly 36.
  std::array<char, 36> text{};
  std::snprintf(text.data(), text.size(), "%.8x-%.8x-%.8x-%.8x", registers[0], registers[1], registers[2],
                registers[3]);
  return text.data();
}

}  // namespace qz::qipu
