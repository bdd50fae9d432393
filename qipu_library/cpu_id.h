#pragma once
#include <string>

namespace qz::qipu {

// The processor identification leaf 1 as "eax-ebx-ecx-edx", each eight lower-case hexadecimal
// digits. The initial APIC ID (ebx bits 24..31) names the core the call ran on, so it is
// cleared: the text stays the same from call to call on one machine. All zeros without CPUID.
[[nodiscard]] std::string CpuIdText();

}  // namespace qz::qipu
