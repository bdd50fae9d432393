#include "record/package/quoted_token.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(CutQuotedToken, FieldsAndQuotedParts) {
  const struct {
    std::string src;
    std::string token;
    std::string rest;
  } cases[] = {
      {"  a `b`c", "a ", "b`c"},                      // the token keeps its blanks
      {"`b", "", "b"},                                 // an empty first field
      {" whole text ", "whole text", ""},              // no separator: the trimmed text
      {"   ", "", ""},
      {"\"x`y\"`z", "\"x`y\"", "z"},                   // a quoted separator stays in the token
      {"\"ab\" tail`next`last", "\"ab\"", "next`last"},  // text after the closing quote is dropped
      {"\"a`b\"", "\"a`b\"", ""},                      // quoted to the end
      {"\"open`rest", "\"open", "rest"},               // an unclosed quote protects nothing
      {"\"\"`z", "\"\"", "z"},
  };
  for (const auto& c : cases) {
    std::string src = c.src;
    EXPECT_EQ(CutQuotedToken(src, '`'), c.token) << c.src;
    EXPECT_EQ(src, c.rest) << c.src;
  }
}

TEST(CutQuotedToken, SplitsALineFieldByField) {
  std::string line = "1` \"black, strong\" `2`";
  EXPECT_EQ(CutQuotedToken(line, '`'), "1");
  EXPECT_EQ(CutQuotedToken(line, '`'), "\"black, strong\"");
  EXPECT_EQ(CutQuotedToken(line, '`'), "2");
  EXPECT_EQ(line, "");
  EXPECT_EQ(CutQuotedToken(line, '`'), "");
}

}  // namespace
}  // namespace qz
