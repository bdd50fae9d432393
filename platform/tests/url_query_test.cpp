#include <gtest/gtest.h>

#include "platform/url_query.h"

namespace qz {
namespace {

TEST(RedactTarget, ReplacesOnlySecretValuesAndKeepsOrder) {
  struct Case {
    const char* target;
    const char* expected;
  };
  for (const Case& c : {Case{"/plan/login.php?userid=u&passwd=a%2Bb", "/plan/login.php?userid=u&passwd=***"},
                        Case{"/p?sessionid=abc&id=3&sessionid=", "/p?sessionid=***&id=3&sessionid=***"},
                        Case{"/p?xsessionid=1&passwd", "/p?xsessionid=1&passwd"},
                        Case{"/p", "/p"}, Case{"/p?", "/p?"}, Case{"/p?a&&b=", "/p?a&&b="}}) {
    EXPECT_EQ(RedactTarget(c.target), c.expected);
  }
}

}  // namespace
}  // namespace qz
