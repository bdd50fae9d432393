/*
 * Checks that hiding secrets in a request target changes nothing but the secret values, and that
 * form decoding turns escapes into bytes. The two belong together: redaction compares decoded
 * names but must print the names as received.
 */
#include <gtest/gtest.h>

#include "platform/url_query.h"

namespace qz {
namespace {

TEST(RedactTarget, ReplacesOnlySecretValuesAndKeepsOrder) {
  struct Case {
    const char* target;
    const char* expected;
  };
  // The whole name has to match, in lower case, so "xsessionid" and "PASSWD" stay. A name is
  // decoded once: "pass%2577d" becomes "pass%77d", which is not a secret name. A secret name
  // without "=" has no value to hide.
  for (const Case& c : {Case{"/plan/login.php?userid=u&passwd=a%2Bb", "/plan/login.php?userid=u&passwd=***"},
                        Case{"/p?sessionid=abc&id=3&sessionid=", "/p?sessionid=***&id=3&sessionid=***"},
                        Case{"/p?xsessionid=1&passwd", "/p?xsessionid=1&passwd"},
                        Case{"/p", "/p"}, Case{"/p?", "/p?"}, Case{"/p?a&&b=", "/p?a&&b="},
                        // Names are compared as the service decodes them.
                        Case{"/p?pass%77d=x&session%69d=y", "/p?pass%77d=***&session%69d=***"},
                        Case{"/p?%70%61%73%73%77%64=x&%73essionid=y", "/p?%70%61%73%73%77%64=***&%73essionid=***"},
                        Case{"/p?PASSWD=x&pass%2577d=y&pass+wd=z&passwd%=w",
                             "/p?PASSWD=x&pass%2577d=y&pass+wd=z&passwd%=w"}}) {
    EXPECT_EQ(RedactTarget(c.target), c.expected);
  }
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST(FormDecode, DecodesPlusAndHexPairsAndKeepsBrokenEscapes) {
  struct Case {
    const char* text;
    // A std::string, since the "%00x" case expects a NUL that would end a plain C string.
    std::string decoded;
  };
  // "%4" is too short and "%zz" and "%4g" lack a hex digit, so they stay as they are.
  for (const Case& c : {Case{"a+b%2Bc", "a b+c"}, Case{"%E4%B8%AD%e6%96%87", "中文"},
                        Case{"%00x", std::string("\0x", 2)}, Case{"100%", "100%"},
                        Case{"%4", "%4"}, Case{"%zz%4g", "%zz%4g"}, Case{"", ""}}) {
    EXPECT_EQ(FormDecode(c.text), c.decoded) << c.text;
  }
}

}  // namespace
}  // namespace qz
