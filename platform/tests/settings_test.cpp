// Settings whose values are read as numbers.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qz {
namespace {

TEST(Settings, PackageDataLimitInMebibytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // Values from 1 to 1024 count as mebibytes, blanks around them allowed: " 1 " gives 1048576
  // bytes. The unset, empty, malformed and out-of-range cases expect the default of 256 MiB.
  const struct {
    const char* value;  // nullptr: unset
    std::size_t limit;
  } cases[] = {
      {nullptr, 256 * kMiB}, {"", 256 * kMiB},    {"16", 16 * kMiB},   {" 1 ", kMiB},
      {"1024", 1024 * kMiB}, {"1025", 256 * kMiB}, {"0", 256 * kMiB},   {"-5", 256 * kMiB},
      {"64MB", 256 * kMiB},  {"99999999999", 256 * kMiB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value)
      setenv("QZ_PACKAGE_MAX_MB", c.value, 1);
    else
      unsetenv("QZ_PACKAGE_MAX_MB");
    EXPECT_EQ(settings::PackageDataLimit(), c.limit);
  }
  // The environment belongs to the whole process, so the last case must not leak into later tests.
  unsetenv("QZ_PACKAGE_MAX_MB");
}

}  // namespace
}  // namespace qz
