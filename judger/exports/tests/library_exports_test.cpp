// libQZJudger.so seen from a host: loaded with dlopen, its exports called with the C layouts of
// qzjudger.h. Each test process starts in an empty folder of its own, since the two text exports
// write the shape tables into the current folder.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base64.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;
using MovesExport = const std::uint8_t* (*)(const std::uint8_t*, std::int32_t, std::uint32_t);
using AIExport = const std::uint8_t* (*)(const std::uint8_t*, std::int32_t, std::uint32_t, const std::uint8_t*,
                                         std::int32_t);
using NewExport = char* (*)(const std::uint8_t*, std::int32_t, const float*, std::int32_t);
using ReadExport = void (*)(const std::uint8_t*, std::int32_t);
using TextExport = const char16_t* (*)(const char16_t*, std::uint32_t);
using FileExport = const std::uint8_t* (*)(const char16_t*, std::uint32_t);
using VoidExport = void (*)();

// A fresh current folder for the test process.
class FreshFolder : public testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/qzjudger_test_XXXXXX";
    const char* folder = mkdtemp(pattern);
    ASSERT_NE(folder, nullptr);
    fs::current_path(folder);
  }
};
const testing::Environment* const kFolder = testing::AddGlobalTestEnvironment(new FreshFolder);

void* Handle() {
  static void* handle = dlopen(QZJUDGER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

template <typename F>
F Get(const char* name) {
  void* symbol = dlsym(Handle(), name);
  EXPECT_NE(symbol, nullptr) << name;
  return reinterpret_cast<F>(symbol);
}

// The result's length prefix and its bytes.
Bytes Result(const std::uint8_t* data) {
  if (data == nullptr) return {};
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(data[i - 4]) << (8 * i);
  return Bytes(data, data + length);
}

Bytes Moves(std::string_view text) { return {text.begin(), text.end()}; }

Bytes WithoutAI(std::string_view moves, std::uint32_t size) {
  const Bytes bytes = Moves(moves);
  return Result(Get<MovesExport>("DoAJudgeWithoutAI")(bytes.data(), static_cast<std::int32_t>(bytes.size()), size));
}

Bytes WithAI(const char* name, std::string_view moves, std::uint32_t size, const Bytes& ai) {
  const Bytes bytes = Moves(moves);
  return Result(Get<AIExport>(name)(bytes.data(), static_cast<std::int32_t>(bytes.size()), size, ai.data(),
                                    static_cast<std::int32_t>(ai.size())));
}

Bytes FloatBytes(const std::vector<float>& values) {
  Bytes bytes;
  for (float v : values) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return bytes;
}

int Int16At(const Bytes& record, std::size_t offset) {
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

// The point (x, y) of a packed board at offset: 5 bytes a column, 2 bits a point.
int PackedAt(const Bytes& record, std::size_t offset, int x, int y) {
  return (record[offset + 5 * x + y / 4] >> (2 * (y % 4))) & 3;
}

std::string CommaList(const Bytes& record) {
  std::string list;
  for (std::uint8_t b : record) list += (list.empty() ? "" : ",") + std::to_string(b);
  return list;
}

// The record text of move triplets: "[" after each colour letter, "];" after each point.
std::string RecordText(std::string_view triplets) {
  std::string text;
  for (std::size_t i = 0; i < triplets.size(); ++i) {
    text += triplets[i];
    if (i % 3 == 0) text += '[';
    if (i % 3 == 2) text += "];";
  }
  return text;
}

std::string New(std::string_view moves, const std::vector<float>& ownership, std::int32_t size) {
  char* text = Get<NewExport>("DoAJudgeWithOwnershipData_New")(reinterpret_cast<const std::uint8_t*>(moves.data()),
                                                             static_cast<std::int32_t>(moves.size()),
                                                             ownership.data(), size);
  if (text == nullptr) return "<null>";
  std::string copy = text;
  std::free(text);  // the host owns the block
  return copy;
}

// The answer of DoJudgeForCocosFromFile for a file of the given bytes, written into the current
// folder under name.
std::string JudgedFile(const std::string& name, const std::string& bytes) {
  {
    std::ofstream file(name, std::ios::binary);
    file << bytes;
  }
  const std::u16string path = qz::Utf8ToUtf16(qz::Base64Encode((fs::current_path() / name).string()));
  const Bytes result = Result(Get<FileExport>("DoJudgeForCocosFromFile")(path.c_str(), 9));
  return std::string(result.begin(), result.end());
}

// A 9 x 9 game (rows from the top): a black wall on column E, a white wall on column F, black
// takes a white stone in the corner A1 with A2, and white ends with a lone stone at B3 in black's
// side.
constexpr std::string_view kGame =
    "BEAWFABEBWFBBECWFCBEDWFDBEEWFEBEFWFFBEGWFGBEHWFHBEJWFJBBAWAABABWBC";

// Ownership of that game, positive for black: columns A to E are black's, the others white's; so
// the white stone at B3 is dead.
std::vector<float> GameOwnership() {
  std::vector<float> rows(81);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) rows[y * 9 + x] = x <= 4 ? 0.9F : -0.9F;
  return rows;
}

// The engine's data of that game with every policy value p: policy, then ownership (relative to
// the side to move: white moved last, so black is to move and the ownership keeps its sign).
std::vector<float> GamePolicyAndOwnership(float p) {
  std::vector<float> values(81, p);
  const std::vector<float> ownership = GameOwnership();
  values.insert(values.end(), ownership.begin(), ownership.end());
  return values;
}

// The game's ownership as ownership bytes: 90 for 0.9, 110 for -0.9.
Bytes GameOwnershipBytes() {
  Bytes bytes;
  for (float v : GameOwnership()) bytes.push_back(v > 0 ? 90 : 110);
  return bytes;
}

// The game's ownership in the summary's order, its last row first.
std::vector<float> GameOwnershipLastRowFirst() {
  const std::vector<float> ownership = GameOwnership();
  std::vector<float> reversed;
  for (int y = 8; y >= 0; --y)
    reversed.insert(reversed.end(), ownership.begin() + y * 9, ownership.begin() + y * 9 + 9);
  return reversed;
}

// The first Cocos call of the process happens here: a table write that fails (the current folder
// is gone) leaves the tables unwritten and the judgement whole; the next call writes them.
TEST(QZJudger, ShapeTablesAreWrittenOnceTheyCanBe) {
  const fs::path home = fs::current_path();
  const fs::path gone = home / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  const auto cocos = Get<TextExport>("DoJudgeForCocos");
  ASSERT_NE(cocos(u"", 9), nullptr);
  fs::current_path(home);
  const std::u16string path = qz::Utf8ToUtf16(qz::Base64Encode((home / "no such file").string()));
  EXPECT_EQ(Result(Get<FileExport>("DoJudgeForCocosFromFile")(path.c_str(), 9)), Moves("error"));
  const std::pair<const char*, std::uintmax_t> tables[] = {
      {"FourShapeAll.dat", 210}, {"FiveShapeAll.dat", 822}, {"SixShapeAll.dat", 3613}, {"ShapeData.dat", 4479}};
  for (const auto& [name, size] : tables) {
    ASSERT_TRUE(fs::exists(home / name)) << name;
    EXPECT_EQ(fs::file_size(home / name), size) << name;
  }
}

TEST(QZJudger, OnlyTheThirteenNamesAreExported) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("nm -D --defined-only '" QZJUDGER_LIBRARY "'", "r"), pclose);
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  std::istringstream lines(output);
  std::set<std::string> names;
  std::string address, type, name;
  while (lines >> address >> type >> name) names.insert(name);
  const std::set<std::string> expected = {
      "DoAJudge", "DoAJudgeWithoutAI", "DoAJudgeWithAI_ANPN", "DoAJudgeWithAI_AN", "DoAJudgeWithOwnershipData",
      "DoAJudheWithOwnership_V2", "DoAJudgeWithOwnershipData_New", "GetMuInfoWithAI",
      "GetJudgerAndNextStepWithAI", "DoJudgeForCocos", "DoJudgeForCocosFromFile", "TestPro", "DoTest"};
  EXPECT_EQ(names, expected);
  std::unique_ptr<FILE, int (*)(FILE*)> deps(popen("ldd '" QZJUDGER_LIBRARY "'", "r"), pclose);
  std::string linked;
  while (deps && std::fgets(buffer.data(), buffer.size(), deps.get())) linked += buffer.data();
  EXPECT_EQ(linked.find("Qt"), std::string::npos) << linked;
}

TEST(QZJudger, EmptyBoardRecords) {
  const Bytes wide = WithoutAI("", 19);
  ASSERT_EQ(wide.size(), 199U);
  EXPECT_EQ(wide, Bytes(199, 0));
  const Bytes small = WithoutAI("", 9);
  ASSERT_EQ(small.size(), 199U);
  Bytes expected(199, 0);
  expected[94] = 108;
  expected[189] = 108;
  EXPECT_EQ(small, expected);
  // The board size is the argument's low byte: 265 is 9.
  EXPECT_EQ(WithoutAI("", 265), expected);
}

TEST(QZJudger, BadArgumentsGiveTheFailureValue) {
  for (const std::uint32_t size : {0U, 2U, 20U, 255U, 256U + 21U}) {
    EXPECT_TRUE(WithoutAI("BDD", size).empty()) << size;
    EXPECT_TRUE(WithAI("DoAJudgeWithAI_AN", "BDD", size, FloatBytes({0})).empty()) << size;
    EXPECT_EQ(Get<TextExport>("DoJudgeForCocos")(u"B[DD];", size), nullptr) << size;
  }
  const std::vector<float> ownership(19 * 19, 0);
  for (const std::int32_t size : {0, 2, 20, 9 + 256, -1}) EXPECT_EQ(New("BDD", ownership, size), "<null>") << size;
  const auto judge = Get<MovesExport>("DoAJudgeWithoutAI");
  EXPECT_EQ(judge(nullptr, 3, 9), nullptr);
  const Bytes moves = Moves("BDD");
  EXPECT_EQ(judge(moves.data(), -3, 9), nullptr);
  EXPECT_NE(New("BDD", ownership, 19), "<null>");
  EXPECT_EQ(Get<NewExport>("DoAJudgeWithOwnershipData_New")(moves.data(), 3, nullptr, 9), nullptr);
}

// Move bytes that are no game on the board give the failure value from every export that takes
// moves; what hosts rely on stays: a lower-case colour letter ends the game, a trailing part of a
// move is ignored, "WW" passes and "Z" and a digit places handicap stones. (Markers and the pass
// "00": MarkersAndThePassMeanTheSameOnEveryExport.)
TEST(QZJudger, MovesThatAreNoGameGiveTheFailureValue) {
  const std::vector<float> zero(19 * 19, 0);
  const struct {
    std::string_view moves;
    std::uint32_t size;
    const char* why;
  } refused[] = {
      {"BIA", 9, "I is no point letter"},      {"B]D", 9, "no point letter"},
      {"B0A", 9, "a digit as column"},          {"BAI", 9, "I as row"},
      {"B\xff\xff", 9, "bytes of no letter"},   {"BZx", 9, "handicap without a number"},
      {"B;;", 9, "punctuation"},                {"BAX", 9, "X is no row letter"},
      {"BAV", 19, "row V off a 19-line board"}, {"BTA", 9, "column T off a 9-line board"},
      {"BUA", 19, "column U off a 19-line board"}, {"XCC", 9, "no colour"},
      {"BCCWCC", 9, "a move onto a stone"},     {"BCCWDDBEEWDD", 19, "a later move onto a stone"},
  };
  for (const auto& c : refused) {
    EXPECT_TRUE(WithoutAI(c.moves, c.size).empty()) << c.why;
    EXPECT_TRUE(WithAI("DoAJudgeWithAI_AN", c.moves, c.size, FloatBytes({0})).empty()) << c.why;
    EXPECT_TRUE(WithAI("DoAJudge", c.moves, c.size, FloatBytes({0})).empty()) << c.why;
    EXPECT_EQ(New(c.moves, zero, static_cast<std::int32_t>(c.size)), "<null>") << c.why;
  }
  const Bytes one = WithoutAI("BCC", 9);
  ASSERT_EQ(one.size(), 199U);
  EXPECT_EQ(PackedAt(one, 95, 2, 2), 1);
  EXPECT_EQ(WithoutAI("BCCwDDBEE", 9), one) << "the game ends at the lower-case letter";
  EXPECT_EQ(WithoutAI("BCCwVV", 9), one) << "what follows the end is not read";
  EXPECT_EQ(WithoutAI("BCCBD", 9), one) << "a trailing part of a move is ignored";
  // A pass or a marker is its first point letter, whatever byte follows it, even one that has a
  // meaning in record text.
  for (const std::string_view pass : {"BCCWWW", "BCCWW;", "BCCWW<", "BCCWX;", "BCCWx<", "BCCWV;", "BCCWV]"}) {
    EXPECT_EQ(WithoutAI(pass, 9), one) << pass;
    EXPECT_EQ(New(pass, zero, 9), New("BCC", zero, 9)) << pass;
  }
  EXPECT_EQ(WithoutAI("", 9).size(), 199U) << "no moves: the empty board";
  const Bytes handicap = WithoutAI("BZ4", 9);
  ASSERT_EQ(handicap.size(), 199U);
  EXPECT_EQ(PackedAt(handicap, 95, 2, 2), 1);
}

// A game holds at most 10,000 moves: longer lists (whose counts could pass the 16 bits of the
// records) give the failure value instead of wrapped counts.
TEST(QZJudger, MoveListsPastTheCapGiveTheFailureValue) {
  std::string passes;
  for (int i = 0; i < 5000; ++i) passes += "BWWWWW";
  EXPECT_EQ(WithoutAI(passes, 9).size(), 199U) << "10,000 moves";
  EXPECT_TRUE(WithoutAI(passes + "BWW", 9).empty()) << "10,001 moves";
  std::string million;
  for (int i = 0; i < 1000000; ++i) million += "BWW";
  EXPECT_TRUE(WithAI("DoAJudge", million, 9, FloatBytes({0})).empty());
  std::u16string text;
  for (int i = 0; i < 10001; ++i) text += u"B[WW];";
  EXPECT_EQ(Get<TextExport>("DoJudgeForCocos")(text.c_str(), 9), nullptr);
}

// Cocos record text: the last move counts with or without its closing ";"; text that is no
// record text gives the failure value (and "error" from a file); an empty text is the empty board.
TEST(QZJudger, CocosTextIsReadToItsLastMove) {
  const auto cocos = Get<TextExport>("DoJudgeForCocos");
  const std::string both = CommaList(WithoutAI("BCCWGG", 9));
  for (const char16_t* text : {u"B[CC];W[GG]", u"B[CC];W[GG];", u" B[CC];W[GG] \r\n"}) {
    const char16_t* list = cocos(text, 9);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(qz::Utf16ToUtf8(list), both);
  }
  // A node holds one move: a second move or other text after its point is no part of the game
  // that could be left out, nor is a setup stone that is not whole; record text has no lower-case
  // end of the game.
  for (const char16_t* garbage :
       {u"hello world", u"B[CC];W[CC];", u"B[TT];", u"][;;[", u"B[CC];zz", u"B[CC]W[DD];B[EE];", u"B[CC]W[CC];",
        u"B[CC]junk;W[DD];", u"B[CCjunk];W[GG];", u"B[CCBD];W[GG];", u"B[CCXDD];W[GG];", u"B[CC]<Q a/Q>;W[GG];",
        u"B[CC];w[DD];", u"B[CC]<C a/C>W[DD];W[GG];", u"B[CC]<V W[DD];/V>W[EE];W[GG];"})
    EXPECT_EQ(cocos(garbage, 9), nullptr) << qz::Utf16ToUtf8(garbage);
  // What a node may hold besides its move: blanks, setup stones and tags (a comment may read like
  // moves).
  const struct {
    const char16_t* text;
    std::string_view sameAs;
  } whole[] = {
      {u"B[CC] <C W[DD] and B[EE]/C> <E 1/E>;\r\nW[GG];", "BCCWGG"},
      {u"B[CCBDD];W[GG];", "BCCBDDWGG"},
      {u"B[CC]<V W[DD];/V>;W[GG];", "BCCWGG"},
  };
  for (const auto& c : whole) {
    const char16_t* list = cocos(c.text, 9);
    ASSERT_NE(list, nullptr) << qz::Utf16ToUtf8(c.text);
    EXPECT_EQ(qz::Utf16ToUtf8(list), CommaList(WithoutAI(c.sameAs, 9))) << qz::Utf16ToUtf8(c.text);
  }
  ASSERT_NE(cocos(u"", 9), nullptr);
  EXPECT_EQ(qz::Utf16ToUtf8(cocos(u"", 9)), CommaList(WithoutAI("", 9)));
  EXPECT_EQ(JudgedFile("garbage.txt", "not a game at all"), "error");
  EXPECT_EQ(JudgedFile("two.txt", "B[CC]W[DD];B[EE];"), "error");
}

// A record text file is refused unread past 2,560,000 bytes (256 for each of 10,000 moves): a game
// followed by blank lines up to that size is judged, one byte more is "error". A game of 10,000
// moves in UTF-16 lies well within.
TEST(QZJudger, GameFilesAreReadUpToTheirBound) {
  constexpr std::size_t kBound = 2'560'000;
  const std::string game = RecordText(kGame);
  const std::string list = CommaList(WithoutAI(kGame, 9));
  EXPECT_EQ(JudgedFile("bound.txt", game + std::string(kBound - game.size(), '\n')),
            std::to_string(list.size()) + "`" + list);
  EXPECT_EQ(JudgedFile("bound.txt", game + std::string(kBound + 1 - game.size(), '\n')), "error");

  std::string passes;
  for (int i = 0; i < 10000; ++i) passes += "BWW";
  std::string utf16 = "\xFF\xFE";
  for (const char ch : RecordText(passes)) utf16 += {ch, '\0'};
  const std::string passList = CommaList(WithoutAI(passes, 9));
  EXPECT_EQ(JudgedFile("passes.txt", utf16), std::to_string(passList.size()) + "`" + passList);
}

// With QZ_ANSI_CODEPAGE naming a code page iconv does not know, only the files that need it fail:
// a file with a byte-order mark is judged, one without gives "error". (In a process of its own,
// since the library keeps the code page it has once read.)
TEST(QZJudgerDeathTest, AnUnknownCodePageFailsOnlyFilesWithoutAByteOrderMark) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string game = RecordText(kGame);
  const std::string list = CommaList(WithoutAI(kGame, 9));
  EXPECT_EXIT(
      {
        setenv("QZ_ANSI_CODEPAGE", "NO-SUCH-PAGE", 1);
        const std::string withMark = JudgedFile("marked.txt", "\xEF\xBB\xBF" + game);
        const std::string withoutMark = JudgedFile("plain.txt", game);
        std::cerr << "with a mark: " << withMark.substr(0, 12) << "; without: " << withoutMark << "\n";
        std::exit(withMark == std::to_string(list.size()) + "`" + list && withoutMark == "error" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "without: error");
}

TEST(QZJudger, GameRecordAndCounts) {
  const Bytes record = WithoutAI(kGame, 9);
  ASSERT_EQ(record.size(), 199U);
  EXPECT_EQ(PackedAt(record, 95, 4, 0), 1);
  EXPECT_EQ(PackedAt(record, 95, 5, 8), 2);
  EXPECT_EQ(PackedAt(record, 95, 1, 2), 0) << "the lone white stone at B3 is judged dead";
  EXPECT_EQ(PackedAt(record, 95, 0, 0), 0) << "the white stone in the corner was captured";
  EXPECT_EQ(Int16At(record, 197), 1);  // black took one white stone
  EXPECT_EQ(Int16At(record, 195), 0);
  EXPECT_EQ(record[194], 0);
  // Territory: white's side, columns G to J, is white's; black's side, columns A to D, is black's,
  // the point of the dead stone included.
  EXPECT_EQ(PackedAt(record, 0, 8, 4), 2);
  EXPECT_EQ(PackedAt(record, 0, 2, 6), 1);
  EXPECT_EQ(PackedAt(record, 0, 1, 2), 1);
  EXPECT_EQ(Int16At(record, 190), 27);
  EXPECT_EQ(PackedAt(record, 0, 0, 0), 1);
  // 34 empty points of columns A to D, the dead stone and the prisoner.
  EXPECT_EQ(Int16At(record, 192), 34 + 1 + 1);
}

// The exports that judge the same game through different inputs agree.
TEST(QZJudger, CrossExportEquivalences) {
  const std::vector<float> ownership = GameOwnership();
  // (a) The Cocos text is the comma form of the record of the same game.
  const Bytes record = WithoutAI(kGame, 9);
  const std::string recordText = RecordText(kGame);
  const std::u16string text = qz::Utf8ToUtf16(recordText);
  const char16_t* cocos = Get<TextExport>("DoJudgeForCocos")(text.c_str(), 9);
  ASSERT_NE(cocos, nullptr);
  EXPECT_EQ(qz::Utf16ToUtf8(cocos), CommaList(record));
  // (b) The file form: the list's length, "`" and the list, from a file with a byte-order mark
  // and broken lines.
  const std::string list = CommaList(record);
  EXPECT_EQ(JudgedFile("game.txt", "\xEF\xBB\xBF" + recordText.substr(0, 12) + "\n" + recordText.substr(12) + "\r\n"),
            std::to_string(list.size()) + "`" + list);

  // The engine's floats are relative to the side to move: white moved last, so black is to move.
  const Bytes ownFloats = FloatBytes(ownership);
  const std::vector<float> withPolicy = GamePolicyAndOwnership(0.001F);
  // (c) Policy does not show in the result.
  const Bytes an = WithAI("DoAJudgeWithAI_AN", kGame, 9, ownFloats);
  const Bytes anpn = WithAI("DoAJudgeWithAI_ANPN", kGame, 9, FloatBytes(withPolicy));
  ASSERT_EQ(an.size(), 199U);
  EXPECT_EQ(an, anpn);
  EXPECT_EQ(PackedAt(an, 95, 1, 2), 0) << "the dead white stone at B3 is off the final board";
  // Black's 34 empty points, the dead stone and the prisoner.
  EXPECT_EQ(Int16At(an, 192), 34 + 1 + 1);
  // (d) The count text of DoAJudge is black's and white's count of that record.
  const Bytes counts = WithAI("DoAJudge", kGame, 9, FloatBytes(withPolicy));
  EXPECT_EQ(std::string(counts.begin(), counts.end()),
            std::to_string(Int16At(anpn, 192)) + "`" + std::to_string(Int16At(anpn, 190)));
  // (e) Ownership bytes (90 for 0.9, 110 for -0.9) give the same boards and counts.
  const Bytes ownBytes = GameOwnershipBytes();
  const Bytes withBytes = WithAI("DoAJudgeWithOwnershipData", kGame, 9, ownBytes);
  ASSERT_EQ(withBytes.size(), 196U);
  EXPECT_EQ(Bytes(withBytes.begin(), withBytes.begin() + 194), Bytes(an.begin(), an.begin() + 194));
  // (f) The summary's first two fields are the V2 record's counts; its floats come last row first.
  const Bytes v2 = WithAI("DoAJudheWithOwnership_V2", kGame, 9, ownBytes);
  const std::string summary = New(kGame, GameOwnershipLastRowFirst(), 9);
  EXPECT_EQ(summary.substr(0, summary.find('|', summary.find('|') + 1)),
            std::to_string(Int16At(v2, 192)) + "|" + std::to_string(Int16At(v2, 190)));
  EXPECT_EQ(Int16At(v2, 197), 1 + 1) << "V2's prisoners include the stone the ownership took off";
}

// The first point letter decides what a move is, alike on every export that takes moves: "X" and
// "V" are markers that place no stone and "00" is a pass, in triplets, in the summary's move text
// and in record text. So each game judges exactly as the same game with "WW" (a pass) in that
// place, and none is refused.
TEST(QZJudger, MarkersAndThePassMeanTheSameOnEveryExport) {
  const std::vector<float> ownership = GameOwnership();
  const std::vector<float> withPolicy = GamePolicyAndOwnership(0.001F);
  const Bytes ownBytes = GameOwnershipBytes();
  const std::vector<float> reversed = GameOwnershipLastRowFirst();
  const auto text = [](const Bytes& result) { return result.empty() ? "<null>" : CommaList(result); };
  const auto cocos = [](std::string_view triplets) -> std::string {
    const std::u16string recordText = qz::Utf8ToUtf16(RecordText(triplets));
    const char16_t* list = Get<TextExport>("DoJudgeForCocos")(recordText.c_str(), 9);
    return list == nullptr ? "<null>" : qz::Utf16ToUtf8(list);
  };
  const auto fromFile = [](std::string_view triplets) {
    return JudgedFile("moves.txt", RecordText(triplets) + "\r\n");  // no byte-order mark
  };
  const std::pair<const char*, std::function<std::string(std::string_view)>> exports[] = {
      {"DoAJudgeWithoutAI", [&](std::string_view m) { return text(WithoutAI(m, 9)); }},
      {"DoAJudge", [&](std::string_view m) { return text(WithAI("DoAJudge", m, 9, FloatBytes(withPolicy))); }},
      {"DoAJudgeWithAI_ANPN",
       [&](std::string_view m) { return text(WithAI("DoAJudgeWithAI_ANPN", m, 9, FloatBytes(withPolicy))); }},
      {"DoAJudgeWithAI_AN",
       [&](std::string_view m) { return text(WithAI("DoAJudgeWithAI_AN", m, 9, FloatBytes(ownership))); }},
      {"DoAJudgeWithOwnershipData",
       [&](std::string_view m) { return text(WithAI("DoAJudgeWithOwnershipData", m, 9, ownBytes)); }},
      {"DoAJudheWithOwnership_V2",
       [&](std::string_view m) { return text(WithAI("DoAJudheWithOwnership_V2", m, 9, ownBytes)); }},
      {"DoAJudgeWithOwnershipData_New", [&](std::string_view m) { return New(m, reversed, 9); }},
      {"DoJudgeForCocos", cocos},
      {"DoJudgeForCocosFromFile", fromFile},
  };
  const std::string game(kGame);
  const struct {
    std::string moves;
    std::string sameAs;  // the game with a pass in place of the marker or of "00"
  } cases[] = {
      {"BCCWXC", "BCCWWW"},
      {"BCCWVC", "BCCWWW"},
      {"BCCW00", "BCCWWW"},
      {"BCCWxcBDDWvdBEE", "BCCWWWBDDWWWBEE"},
      {"BEEWCCBXXWDCBED", "BEEWCCBWWWDCBED"},  // "[XX]", as the judging writer spells the marker
      {"BCCWXXBDDWxxBEEWVV", "BCCWWWBDDWWWBEEWWW"},
      {"BCCWX0BDDWVZ", "BCCWWWBDDWWW"},
      {game + "BXA", game + "BWW"},
      {game.substr(0, 30) + "BVJ" + game.substr(30), game.substr(0, 30) + "BWW" + game.substr(30)},
      {game + "B00", game + "BWW"},
      {game + "BXX", game + "BWW"},
  };
  for (const auto& [name, judge] : exports) {
    for (const auto& c : cases) {
      const std::string judged = judge(c.moves);
      EXPECT_NE(judged, "<null>") << name << " refused " << c.moves;
      EXPECT_NE(judged, "error") << name << " refused " << c.moves;
      EXPECT_EQ(judged, judge(c.sameAs)) << name << ": " << c.moves;
    }
  }
  // No stone at all where the markers stand: only black's three stones are on the board.
  const Bytes record = WithoutAI("BCCWXCBDDWVDBEE", 9);
  ASSERT_EQ(record.size(), 199U);
  int stones = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) stones += PackedAt(record, 95, x, y) != 0;
  EXPECT_EQ(stones, 3);
}

TEST(QZJudger, SummaryText) {
  const std::vector<float> zero(81, 0);
  EXPECT_EQ(New("", zero, 9), "0|0|0|0|0|0");
  EXPECT_EQ(New("BCCW", zero, 9), New("BCC", zero, 9)) << "a fourth character is dropped";
  const std::string summary = New("BCC", std::vector<float>(81, 0.4F), 9);
  EXPECT_EQ(summary.substr(summary.rfind('|', summary.rfind('|') - 1) + 1), "60.50|20.50");
}

// The shared buffer is replaced by every call: an empty move list to V2 gives the empty board's
// record, not what the previous call left.
TEST(QZJudger, ResultBufferOfTheLastCall) {
  const Bytes ownBytes(81, 90);
  const std::uint8_t* first = Get<AIExport>("DoAJudgeWithAI_AN")(
      reinterpret_cast<const std::uint8_t*>(kGame.data()), static_cast<std::int32_t>(kGame.size()), 9,
      FloatBytes(GameOwnership()).data(), 81 * 4);
  const Bytes firstResult = Result(first);
  EXPECT_EQ(WithAI("DoAJudheWithOwnership_V2", "", 9, ownBytes), WithoutAI("", 9));
  EXPECT_NE(Result(first), firstResult);
  // The void exports read their moves and return.
  const Bytes moves = Moves(kGame);
  Get<ReadExport>("GetMuInfoWithAI")(moves.data(), static_cast<std::int32_t>(moves.size()));
  Get<ReadExport>("GetJudgerAndNextStepWithAI")(nullptr, 5);
  Get<VoidExport>("TestPro")();
  Get<VoidExport>("DoTest")();
}

// JudgeMovesOnly leaves the last counts of DoAJudge alone.
TEST(QZJudger, LastCountsComeFromTheAIPipelines) {
  const std::vector<float> withPolicy = GamePolicyAndOwnership(0);
  const Bytes first = WithAI("DoAJudge", kGame, 9, FloatBytes(withPolicy));
  static_cast<void>(WithoutAI("BCC", 9));
  // Short data: the missing ownership is 0, so the ownership takes no stone off and the counts
  // are the judge's own (black's 36 with the dead stone at B3 taken by the judge).
  const Bytes shortData = WithAI("DoAJudge", kGame, 9, FloatBytes({0.5F}));
  EXPECT_EQ(std::string(shortData.begin(), shortData.end()), "36`27");
  EXPECT_EQ(std::string(first.begin(), first.end()).find('`') != std::string::npos, true);
}

// Several threads judge their own games at once: the exports run one at a time, and each thread's
// results stay its own until that thread calls again, so every thread reads back exactly the
// judgement of its game.
TEST(QZJudger, ThreadsCallingAtOnceEachGetTheirOwnResult) {
  const auto withoutAI = Get<MovesExport>("DoAJudgeWithoutAI");
  const auto cocos = Get<TextExport>("DoJudgeForCocos");
  constexpr int kThreads = 8;
  constexpr int kCalls = 60;
  std::vector<Bytes> games;
  std::vector<std::u16string> texts;
  std::vector<Bytes> records;
  std::vector<std::u16string> lists;
  for (int t = 0; t < kThreads; ++t) {
    // Games of different lengths: prefixes of the sample game.
    const std::string_view game = kGame.substr(0, kGame.size() - 6 * static_cast<std::size_t>(t));
    games.push_back(Moves(game));
    texts.push_back(qz::Utf8ToUtf16(RecordText(game)));
    records.push_back(WithoutAI(game, 9));
    ASSERT_EQ(records.back().size(), 199U);
    const char16_t* list = cocos(texts.back().c_str(), 9);
    ASSERT_NE(list, nullptr);
    lists.emplace_back(list);
  }
  ASSERT_NE(records.front(), records.back());
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const Bytes& game = games[t];
      for (int i = 0; i < kCalls; ++i) {
        const std::uint8_t* record = withoutAI(game.data(), static_cast<std::int32_t>(game.size()), 9);
        std::this_thread::yield();  // other threads call while this one reads its result
        if (Result(record) != records[t]) ++wrong[t];
        const char16_t* list = cocos(texts[t].c_str(), 9);
        std::this_thread::yield();
        if (list == nullptr || std::u16string(list) != lists[t]) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
