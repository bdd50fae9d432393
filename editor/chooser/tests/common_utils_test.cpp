#include "editor/chooser/common_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qz {
namespace {

TEST(StripExtension, TextBeforeTheFirstDot) {
  EXPECT_EQ(StripExtension("a.b.c"), "a");
  EXPECT_EQ(StripExtension("abc"), "abc");
  EXPECT_EQ(StripExtension("unit1\\3-2-1.rec"), "unit1\\3-2-1");
  EXPECT_EQ(StripExtension(".rec"), "");
}

TEST(RegexFullMatch, FirstNonEmptyMatchMustCoverTheText) {
  const struct {
    const char* text;
    const char* pattern;
    bool expected;
  } cases[] = {
      {"123", "[0-9]*", true},
      {"12a", "[0-9]*", false},  // the first non-empty match is "12"
      {"a12", "[0-9]*", false},  // "12" again, past the empty match at the start
      {"", "[0-9]*", false},     // no non-empty match at all
      {"-7", "-?[0-9]+", true},
      {"ab", "(a)(ab)?|ab", false},  // the first match is "a"; its groups never hold "ab"
      {"ab", "a(?=b)|(ab)", false},
      {"ab", "(ab)", true},
      {"棋谱", "棋.", true},         // "." takes a whole character
      {"x", "(", false},          // an invalid pattern matches nothing
  };
  for (const auto& c : cases) EXPECT_EQ(RegexFullMatch(c.text, c.pattern), c.expected) << c.text << " ~ " << c.pattern;
}

TEST(TryStrToInt, DecimalNumbersOnly) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"5", true, 5},    {"-12", true, -12}, {"+3", true, 3},   {"007", true, 7},
      {"", false, 0},    {" 5", false, 0},   {"5 ", false, 0},  {"1a", false, 0},
      {"$1F", false, 0}, {"+-1", false, 0},  {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    int value = 0;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(LoadTextLines, LineBreaksAndEncodings) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},                 // a break at the end adds no line
      {"a\r\n\r\nb", {"a", "", "b"}},   // a blank line in between stays
      {"\n", {""}},
      {"\xB3\xD4\xD7\xD3\r\n", {"吃子"}},                      // the ANSI code page (CP936)
      {"\xEF\xBB\xBF\xE5\x90\x83\n", {"吃"}},                  // UTF-8 with its mark
      {std::string("\xFF\xFE\x03\x54\x0A\x00", 6), {"吃"}},     // UTF-16 LE with its mark
  };
  for (const auto& c : cases) EXPECT_EQ(LoadTextLines(c.bytes), c.lines) << c.bytes;
}

// Counts how many of its kind are alive, to see that a list frees what it owns.
struct Counted {
  explicit Counted(int& alive) : alive_(alive) { ++alive_; }
  ~Counted() { --alive_; }
  int& alive_;
};

TEST(FreeListItems, FreesTheObjectsAndOptionallyTheList) {
  int alive = 0;
  auto list = std::make_unique<TKeyedList<std::unique_ptr<Counted>>>();
  for (const char* key : {"a", "b", "c"}) list->Add(key, std::make_unique<Counted>(alive));
  ASSERT_EQ(alive, 3);

  FreeListItems(list, false);
  EXPECT_EQ(alive, 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 0u);
  list->Add("d", std::make_unique<Counted>(alive));  // the emptied list is used again
  EXPECT_NE(list->Find("D"), nullptr);

  FreeListItems(list, true);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(list);
  FreeListItems(list, true);  // an absent list: nothing happens
}

TEST(ShowInfoBox, GoesToTheInstalledPresenter) {
  std::vector<std::string> shown;
  SetInfoBoxPresenter([&](const std::string& text, const std::string& caption) { shown.push_back(caption + "|" + text); });
  ShowInfoBox("请输入合法的数字！", "平台提示");
  SetInfoBoxPresenter({});
  EXPECT_EQ(shown, std::vector<std::string>{"平台提示|请输入合法的数字！"});
}

}  // namespace
}  // namespace qz
