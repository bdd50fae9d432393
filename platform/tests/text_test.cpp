/*
 * Pins the text helpers at their edges: what trimming and line splitting keep, which texts count
 * as an int, and how UTF-8 and UTF-16 convert. Malformed input is run through both policies, so
 * the same bytes must give a fixed replacement text by default and PlatformError with Reject. The
 * validity checks get the same faults behind ASCII runs of several lengths, since they skip ASCII
 * a word at a time.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/error.h"

namespace qz {
namespace {

TEST(Trim, RemovesControlsAndBlanksOnlyUpToU0020) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"  abc  ", "abc"},
      {"\t\r\nabc\r\n", "abc"},
      {"\x01\x1F" "a b\x7F", "a b\x7F"},          // DEL is above U+0020 and stays
      {"\u3000全角\u3000", "\u3000全角\u3000"},   // full-width spaces stay
      {"", ""},
      {" \t ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.in), c.out) << c.in;
    // The UTF-16 overload must agree with the UTF-8 one, so its input and expectation are
    // converted from the same case.
    EXPECT_EQ(Trim(Utf8ToUtf16(c.in)), Utf8ToUtf16(c.out)) << c.in;
  }
}

TEST(SplitLines, BreaksAtCrLfLfOrCr) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\r\nb\r\n"), (Lines{"a", "", "b"}));  // LF then CR LF: one empty line
  // Two CRs are two breaks; only CR followed by LF counts as one.
  EXPECT_EQ(SplitLines("\r\r"), (Lines{"", ""}));
  EXPECT_EQ(SplitLines(""), Lines{});
}

TEST(ParseWholeInt, ReadsOnlyATextThatIsOneInt) {
  // An empty optional means refused. The largest int is accepted and 2147483648, one more, is not;
  // signs other than "-", blanks and trailing characters are refused too.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"0", 0},        {"42", 42},          {"-7", -7},           {"2147483647", 2147483647},
      {"", {}},        {"-", {}},           {"+5", {}},           {" 5", {}},
      {"5 ", {}},      {"5a", {}},          {"0x10", {}},         {"2147483648", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseWholeInt(text), value) << text;
}

TEST(Utf, RoundTripsEveryPlane) {
  // The characters take one, two, three and four bytes in UTF-8, and the last kind needs a
  // surrogate pair in UTF-16.
  const std::string text = "A é 不详 \U0001F600 \u3000";
  const std::u16string wide = Utf8ToUtf16(text, InvalidSequence::Reject);
  EXPECT_EQ(wide, u"A é 不详 \U0001F600 \u3000");
  EXPECT_EQ(Utf16ToUtf8(wide, InvalidSequence::Reject), text);
}

TEST(Utf, MalformedUtf8IsReplacedOrRejectedDeterministically) {
  // The number of U+FFFD shows where decoding resumes: ED A0 80 gives three, because A0 is not
  // allowed after ED and each byte then fails alone, while E4 B8 is a good start cut short and
  // gives one.
  const struct {
    std::string in;
    std::u16string replaced;
  } cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},              // invalid lead byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
      {"\xE4\xB8", u"\uFFFD"},                 // truncated at the end
      {"\xE4" "x", u"\uFFFDx"},                // truncated before ASCII
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.in), c.replaced);
    EXPECT_FALSE(IsValidUtf8(c.in));
    // ASCII runs are checked eight bytes at a time: a fault after one, or cut by the end of a
    // word, is found all the same.
    for (std::size_t before : {7, 8, 9, 16})
      EXPECT_FALSE(IsValidUtf8(std::string(before, 'x') + c.in + std::string(before, 'y'))) << before;
    EXPECT_THROW((void)Utf8ToUtf16(c.in, InvalidSequence::Reject), PlatformError);
  }
}

TEST(Utf, WellFormedTextIsValidWhereverItsMultiByteCharactersFall) {
  // Offsets 0 to 17 pass two whole words, so the nine bytes of multi-byte text start at each
  // position within a word and straddle its end. At 0 the ASCII-only checks also cover the empty
  // string.
  for (std::size_t before = 0; before <= 17; ++before) {
    const std::string text = std::string(before, 'x') + "不\U0001F600é" + std::string(before, 'y');
    EXPECT_TRUE(IsValidUtf8(text)) << before;
    EXPECT_TRUE(IsMultiByteUtf8(text)) << before;
    EXPECT_FALSE(IsMultiByteUtf8(std::string(before, 'x'))) << before;  // ASCII alone
    EXPECT_TRUE(IsAscii(std::string(before, '\x7F'))) << before;
    EXPECT_FALSE(IsAscii(std::string(before, 'x') + "\x80")) << before;
  }
}

TEST(Utf, UnpairedSurrogatesAreReplacedOrRejected) {
  // The first surrogate is a high one followed by "b", the second a low one with no high one
  // before it.
  const std::u16string lone{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  EXPECT_EQ(Utf16ToUtf8(lone), "a\uFFFDb\uFFFD");
  EXPECT_THROW((void)Utf16ToUtf8(lone, InvalidSequence::Reject), PlatformError);
}

}  // namespace
}  // namespace qz
