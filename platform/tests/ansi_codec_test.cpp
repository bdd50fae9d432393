#include "platform/ansi_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "platform/bom.h"
#include "platform/error.h"

namespace qz {
namespace {

TEST(AnsiCodec, Cp936RoundTrips) {
  const AnsiCodec gbk("CP936");
  const struct {
    std::string utf8, bytes;
  } cases[] = {
      {"不详", "\xB2\xBB\xCF\xEA"},
      {"总  谱", "\xD7\xDC  \xC6\xD7"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gbk.Encode(c.utf8), c.bytes);
    EXPECT_EQ(gbk.Decode(c.bytes), c.utf8);
  }
}

TEST(AnsiCodec, CharacterOutsideCodePageIsReportedNotReplacedByQuestionMark) {
  const AnsiCodec gbk("CP936");
  const std::string text = "a\U0001F600b";
  EXPECT_FALSE(gbk.CanEncode(text));
  try {
    (void)gbk.Encode(text);
    FAIL() << "expected an error";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos) << e.what();
  }
  std::vector<char32_t> reported;
  const std::string escaped = gbk.Encode(text + "不", [&](char32_t cp) {
    reported.push_back(cp);
    return "&#" + std::to_string(cp) + ";";
  });
  EXPECT_EQ(escaped, "a&#128512;b\xB2\xBB");
  EXPECT_EQ(reported, std::vector<char32_t>{0x1F600});
}

TEST(AnsiCodec, UndefinedBytesDecodeToReplacementCharacter) {
  const AnsiCodec gbk("CP936");
  EXPECT_EQ(gbk.Decode("a\xFF" "b"), "a\uFFFDb");
  EXPECT_EQ(gbk.Decode("\xB2"), "\uFFFD");  // truncated double-byte character
}

// ASCII text comes back unchanged without a conversion only where the code page keeps ASCII;
// in a stateful or wide code page the same bytes still mean something else.
TEST(AnsiCodec, AsciiTextDecodesAsTheCodePageReadsIt) {
  const struct {
    std::string codePage, bytes, utf8;
  } cases[] = {
      {"CP936", "(;C[a~{b}+AGE-])", "(;C[a~{b}+AGE-])"},
      {"CP1252", "plain\r\ntext", "plain\r\ntext"},
      {"UTF-7", "a+AGE-", "aa"},
      {"UTF-16LE", std::string("a\0b\0", 4), "ab"},
      {"CP936", "C[\xCE\xA7\xC6\xE5]", "C[\xE5\x9B\xB4\xE6\xA3\x8B]"},  // 围棋
  };
  for (const auto& c : cases) {
    const AnsiCodec codec(c.codePage);
    EXPECT_EQ(codec.Decode(c.bytes), c.utf8) << c.codePage;
    // Only text that comes back as it is may be kept without decoding.
    EXPECT_EQ(codec.DecodesUnchanged(c.bytes), c.bytes == c.utf8) << c.codePage;
  }
}

TEST(AnsiCodec, UnknownCodePageIsAnError) {
  EXPECT_THROW(AnsiCodec("NO-SUCH-PAGE"), PlatformError);
}

TEST(AnsiCodec, SystemCodecDefaultsToCp936) {
  unsetenv("QZ_ANSI_CODEPAGE");
  EXPECT_EQ(AnsiCodec::System().CodePage(), "CP936");
}

// A code page name iconv does not know is reported with the setting that holds it. (In a process
// of its own: the system codec is kept once it has been made.)
TEST(AnsiCodecDeathTest, AnUnknownSystemCodePageNamesItsSetting) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QZ_ANSI_CODEPAGE", "NO-SUCH-PAGE", 1);
        try {
          static_cast<void>(AnsiCodec::System());
        } catch (const PlatformError& error) {
          std::cerr << error.what() << '\n';
          std::exit(0);
        }
        std::exit(1);
      },
      testing::ExitedWithCode(0), "\"NO-SUCH-PAGE\" that QZ_ANSI_CODEPAGE names is unknown");
}

// Only a file without a byte-order mark needs the code page, so only such a file fails when there
// is none to be had.
TEST(TextFile, AsksForTheCodePageOnlyWithoutAByteOrderMark) {
  const auto none = []() -> const AnsiCodec& { throw PlatformError("no code page"); };
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFok", none), "ok");
  EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFEo\0k\0", 6), none), "ok");
  EXPECT_EQ(DecodeTextFile(std::string("\xFE\xFF\0o\0k", 6), none), "ok");
  EXPECT_THROW(static_cast<void>(DecodeTextFile("ok", none)), PlatformError);
}

TEST(TextFile, DecodesByByteOrderMarkOrCodePage) {
  const AnsiCodec gbk("CP936");
  const struct {
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBF\xE4\xB8\x8D", TextEncoding::Utf8, "不"},
      {"\xFF\xFE\x0D\x4E", TextEncoding::Utf16LE, "不"},
      {"\xFE\xFF\x4E\x0D", TextEncoding::Utf16BE, "不"},
      {"\xB2\xBB", TextEncoding::None, "不"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectByteOrderMark(c.bytes).encoding, c.encoding);
    EXPECT_EQ(DecodeTextFile(c.bytes, gbk), c.text);
  }
}

}  // namespace
}  // namespace qz
