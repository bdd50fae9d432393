/*
 * Checks Base64 encoding and decoding against fixed texts and each other, including padding, line
 * wrapping and the input that decoding refuses.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace qz {
namespace {

TEST(Base64, KnownVectors) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {std::string("\xFF\xFE\x00", 3), "//4A"}, {"不详", "5LiN6K+m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes);
  }
}

TEST(Base64, WrapsAtExactly76WithCrLfAndDecodesThroughLineBreaks) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i);
  const std::string text = Base64Encode(bytes);
  // 200 bytes give 268 characters: lines of 76, 76, 76 and 40.
  ASSERT_EQ(text.size(), 268u + 3 * 2);
  // Each break takes two characters, so they start at 76, 76 + 2 + 76 = 154 and 154 + 2 + 76 =
  // 232.
  EXPECT_EQ(text.substr(76, 2), "\r\n");
  EXPECT_EQ(text.substr(154, 2), "\r\n");
  EXPECT_EQ(text.substr(232, 2), "\r\n");
  EXPECT_EQ(text.find("\r\n", 234), std::string::npos);
  EXPECT_EQ(Base64Decode(text), bytes);
  // 57 bytes give 57 / 3 * 4 = 76 characters, and a full last line gets no break after it.
  EXPECT_EQ(Base64Encode(std::string(57, 'x')).find('\r'), std::string::npos);  // exactly one line
  EXPECT_EQ(Base64Encode(bytes, Base64Lines::Single).find('\r'), std::string::npos);
  EXPECT_EQ(Base64Decode("Zm9v\nYg==\r\n"), "foob");
}

TEST(Base64, RejectsWhatIsNotBase64) {
  // "Zm9vY" leaves one character after its group, 6 bits and too few for a byte; "Zm8" below holds
  // 18, enough for two.
  for (const std::string bad : {"Zm9v YmFy", "Zm9v\tYg==", "Zg=a", "Z", "Zm9vY", "Zg===", "Zm9v*"})
    EXPECT_THROW((void)Base64Decode(bad), PlatformError) << bad;
  EXPECT_EQ(Base64Decode("Zm8"), "fo");  // padding may be missing
}

}  // namespace
}  // namespace qz
