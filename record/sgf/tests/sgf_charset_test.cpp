#include "record/sgf/sgf_charset.h"

#include <gtest/gtest.h>

#include "platform/ansi_codec.h"

namespace qz {
namespace {

TEST(SgfCharset, FirstCaPropertyInEitherCase) {
  EXPECT_EQ(SgfCharsetOf("(;FF[4]ca[utf-8]CA[GBK])"), "UTF-8");
  EXPECT_EQ(SgfCharsetOf("(;CA[ Big5 ]C[x])"), "BIG5");
  EXPECT_EQ(SgfCharsetOf("(;C[no charset])"), "");
  EXPECT_EQ(SgfCharsetOf("(;CA[open"), "");
  EXPECT_EQ(SgfCharsetOf(""), "");
}

TEST(SgfCharset, LabelFoundWhereverItFallsInALongText) {
  // Moves before the label put its "C", "A" and "[" at every offset around the blocks the
  // search reads, and more moves and a second label after it; near misses ("CB[", "DA[",
  // "C A[") come before it.
  std::string after;
  for (std::size_t i = 0; i < 20; ++i) after += ";W[bb]";
  for (std::size_t moves = 0; moves < 80; ++moves) {
    std::string sgf = "(;CB[x]DA[y]";
    for (std::size_t i = 0; i < moves; ++i) sgf += i % 2 == 0 ? ";B[aa]" : ";Wc[a]";
    for (std::size_t pad = 0; pad < 3; ++pad) {
      const std::string text = sgf + std::string(pad, ' ') + "C A[no]Ca[ gbk ]" + after + "CA[UTF-8])";
      EXPECT_EQ(SgfCharsetOf(text), "GBK") << text;
      EXPECT_EQ(SgfCharsetOf(sgf + std::string(pad, ' ') + after + ")"), "") << sgf;
    }
  }
}

TEST(SgfCharset, MarkThenUtf16ThenCaThenAnsiCodePage) {
  const AnsiCodec cp936("CP936");
  const std::string weiqi = "\xE5\x9B\xB4\xE6\xA3\x8B";  // 围棋
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      // Without mark and CA: the ANSI code page, unless the bytes are well-formed UTF-8 with
      // multi-byte sequences, as many programs write without a label.
      {"(;C[\xCE\xA7\xC6\xE5])", "(;C[" + weiqi + "])"},
      {"(;C[" + weiqi + "])", "(;C[" + weiqi + "])"},
      {"(;CA[]C[" + weiqi + "])", "(;CA[]C[" + weiqi + "])"},
      {"(;CA[ ]C[" + weiqi + "])", "(;CA[ ]C[" + weiqi + "])"},
      {"(;CA[UTF-8]C[" + weiqi + "])", "(;CA[UTF-8]C[" + weiqi + "])"},
      // A byte-order mark wins over CA.
      {"\xEF\xBB\xBF(;CA[GBK]C[" + weiqi + "])", "(;CA[GBK]C[" + weiqi + "])"},
      {std::string("\xFF\xFE(\0;\0", 6), "(;"},
      // UTF-16 without a mark: an SGF file starts with an ASCII character.
      {std::string("\0(\0;\0C\0[\x56\xF4\0]", 12), "(;C[\xE5\x9B\xB4]"},
      {std::string("(\0;\0", 4), "(;"},
      // Labels decode with the superset in use: GB2312 files carry GBK characters.
      {"(;CA[gb2312]C[\x86\xB4])", "(;CA[gb2312]C[\xE5\x96\x86])"},
      {"(;CA[EUC-KR]C[\xB9\xD9\xB5\xCF])", "(;CA[EUC-KR]C[\xEB\xB0\x94\xEB\x91\x91])"},
      {"(;CA[ISO-8859-1]C[\xE9\x80])", "(;CA[ISO-8859-1]C[\xC3\xA9\xE2\x82\xAC])"},
      {"(;CA[GB18030]C[\x81\x30\x81\x30])", "(;CA[GB18030]C[\xC2\x80])"},
      // ASCII is read as UTF-8, which contains it.
      {"(;CA[ASCII]C[n\xC3\xA4])", "(;CA[ASCII]C[n\xC3\xA4])"},
      // Bytes that are well-formed UTF-8 with multi-byte sequences are UTF-8 whatever the label
      // says; legacy text under its own label stays in that code page.
      {"(;CA[GB2312]C[" + weiqi + "])", "(;CA[GB2312]C[" + weiqi + "])"},
      {"(;CA[GB2312]C[\xCE\xA7\xC6\xE5])", "(;CA[GB2312]C[" + weiqi + "])"},
      {"(;CA[GBK]C[\xB2\xBB\xCF\xEA])", "(;CA[GBK]C[\xE4\xB8\x8D\xE8\xAF\xA6])"},
      {"(;CA[Big5]C[" + weiqi + "])", "(;CA[Big5]C[" + weiqi + "])"},
      {"(;CA[ISO-8859-1]C[n\xC3\xA4])", "(;CA[ISO-8859-1]C[n\xC3\xA4])"},
      {"(;CA[NO-SUCH-SET]C[" + weiqi + "])", "(;CA[NO-SUCH-SET]C[" + weiqi + "])"},
      // Unknown labels and labels the bytes cannot be in fall back to the ANSI code page.
      {"(;CA[NO-SUCH-SET]C[\xCE\xA7\xC6\xE5])", "(;CA[NO-SUCH-SET]C[" + weiqi + "])"},
      {"(;CA[UTF-16]C[\xCE\xA7\xC6\xE5])", "(;CA[UTF-16]C[" + weiqi + "])"},
      // Malformed sequences become U+FFFD.
      {"(;CA[UTF-8]C[\xFF])", "(;CA[UTF-8]C[\xEF\xBF\xBD])"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeSgfBytes(c.bytes, [&]() -> const AnsiCodec& { return cp936; }), c.text) << c.bytes;
}

}  // namespace
}  // namespace qz
