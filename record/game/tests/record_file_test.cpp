/*
 * Checks that records survive being saved and loaded again in the container versions and in plain
 * line files, and that the writers produce the expected bytes and printed text. Most tests fill a
 * record, pass it through a writer and a reader, and compare fields, tree dumps or raw bytes.
 * Layouts that the writers do not make are put together by FileOf and CtnWith and run through a
 * table of edge cases. A NoticeLog has to be attached to OnSendOut before the load, because its
 * notices tell whether a tree was loaded.
 */
#include <gtest/gtest.h>

#include "platform/ansi_codec.h"
#include "platform/base64.h"
#include "platform/binary_io.h"
#include "platform/file_io.h"
#include "record/testing/qipu_test_support.h"
#include "record/testing/rich_record.h"
#include "record/record_error.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::BuildRichRecord;
using test::CtnTextOf;
using test::Dump;
using test::Expectation;
using test::NodeOf;
using test::NoticeLog;
using test::TempFolder;

// Given to the dump of the original as well as that of the copy, so both texts are made under one
// setting and can be compared as strings.
constexpr Expectation kAfterRoundTrip{true};

// Compares the texts, media ids and decoded drawings of the initial node. DrawThingsURI and
// selfType are left out; tests that depend on them check them separately.
void ExpectSameInitNode(const TStepNode& a, const TStepNode& b) {
  EXPECT_EQ(a.ShapeStr, b.ShapeStr);
  EXPECT_EQ(a.Comment, b.Comment);
  EXPECT_EQ(a.GraphStr, b.GraphStr);
  EXPECT_EQ(a.chosenPointStr, b.chosenPointStr);
  EXPECT_EQ(a.AudioStr, b.AudioStr);
  EXPECT_EQ(a.AudioLen, b.AudioLen);
  EXPECT_EQ(a.EmotionStr, b.EmotionStr);
  EXPECT_EQ(a.AIStepStr, b.AIStepStr);
  EXPECT_EQ(a.AIANStr, b.AIANStr);
  EXPECT_EQ(a.DrawingData, b.DrawingData);
}

// Pass players = false for a record that went through SaveToFile_2000, which does not write the
// two names. RefDataURL is not compared here.
void ExpectSameHeader(const TAliasQipu& a, const TAliasQipu& b, bool players = true) {
  EXPECT_EQ(a.CopyRight, b.CopyRight);
  EXPECT_EQ(a.CommentBy, b.CommentBy);
  EXPECT_EQ(a.MatchName, b.MatchName);
  EXPECT_EQ(a.MatchResult, b.MatchResult);
  EXPECT_EQ(a.MatchLocation, b.MatchLocation);
  EXPECT_EQ(a.MatchTime, b.MatchTime);
  EXPECT_EQ(a.MainVersion, b.MainVersion);
  EXPECT_EQ(a.MinorVersion, b.MinorVersion);
  EXPECT_EQ(a.BoardSize, b.BoardSize);
  EXPECT_EQ(a.QipuType, b.QipuType);
  if (players) {
    EXPECT_EQ(a.BPlayer, b.BPlayer);
    EXPECT_EQ(a.WPlayer, b.WPlayer);
  }
}

TEST(RecordFile, RoundTripThroughVersion3500WithMedia) {
  TempFolder folder;
  TAliasQipu original;
  BuildRichRecord(original);
  original.SaveToFile(folder / "rich.ctn", 3500);
  EXPECT_TRUE(original.DrawingDataStream.empty());  // emptied after it was written

  // Both entry points get the same bytes and must give the same record, with one notice each.
  for (const bool fromStream : {false, true}) {
    TAliasQipu copy;
    NoticeLog log;
    copy.OnSendOut = log.Sink();
    if (fromStream) copy.LoadFromStream(ReadWholeFile(folder / "rich.ctn"));
    else copy.LoadFromFile(folder / "rich.ctn");
    EXPECT_EQ(log.notices, (std::vector<std::string>{"0"}));
    ExpectSameHeader(original, copy);
    EXPECT_EQ(copy.RefDataURL, "#");
    ExpectSameInitNode(original.InitStep(), copy.InitStep());
    EXPECT_EQ(Dump(copy.Content(), kAfterRoundTrip), Dump(original.Content(), kAfterRoundTrip));
    EXPECT_EQ(copy.InitStep().selfType, 0);  // the initial node keeps its own type
    EXPECT_EQ(NodeOf(copy.Content(), 2, 2)->selfType, static_cast<std::uint8_t>(TEditType::teSelection));

    // Media: extensions by code (.wav has none and comes back without one), ids and counters.
    const TMediaStores& media = copy.Media();
    // ASSERT stops the test here if entries are missing, since the results of Find are
    // dereferenced below.
    ASSERT_EQ(media.Audio.Entries().size(), 4u);
    // Zero bytes are put into the audio and AI-step data on purpose, with explicit lengths: 2 + 3
    // = 5 here and 2 + 1 + 4 = 7 for "ai\0step". A reader or writer that treated them as C strings
    // would cut them short.
    EXPECT_EQ(*media.Audio.Find("0"), (TAudioEntry{".m4a", std::string("\x00\x01m4a", 5)}));
    EXPECT_EQ(*media.Audio.Find("1"), (TAudioEntry{".ogg", "ogg bytes"}));
    EXPECT_EQ(*media.Audio.Find("2"), (TAudioEntry{".mp3", "mp3"}));
    EXPECT_EQ(*media.Audio.Find("3"), (TAudioEntry{"", "wave"}));
    EXPECT_EQ(*media.Emotion.Find("0"), (TSqureInt{{1, 2}, {3}}));
    EXPECT_EQ(*media.AIStep.Find("0"), std::string("ai\0step", 7));
    // The empty row in the middle must come back as a row of its own; dropping it would shift the
    // values after it.
    EXPECT_EQ(*media.AIAN.Find("0"), (SingleSqure{{0.5f, -1.25f}, {}, {3.f}}));
    EXPECT_EQ(media.Audio.NextId, 4);
    EXPECT_EQ(media.Emotion.NextId, 1);

    copy.SetCurrentStep(NodeOf(copy.Content(), 0, 1));
    EXPECT_EQ(copy.GetCurrentAudioStream().first, ".m4a");
    EXPECT_EQ(copy.GetCurrentEmotion(), (TSqureInt{{1, 2}, {3}}));
    copy.SetCurrentStep(NodeOf(copy.Content(), 0, 2));
    // Ids 0 to 3 are taken by the loaded entries, so the new audio must get 4. A counter
    // restarting at 0 would give it an id that another node already refers to.
    copy.AddAudioStraemToCurrentStep("new", ".mp3", "1");
    EXPECT_EQ(NodeOf(copy.Content(), 0, 2)->AudioStr, "4");  // the counter carried over
  }
}

TEST(RecordFile, SavingTheLoadedRecordAgainGivesTheSameBytes) {
  TAliasQipu original;
  BuildRichRecord(original);
  // A tree node's AI-step id shares its tag letter with the choice text and is read back as that.
  NodeOf(original.Content(), 0, 3)->AIStepStr.clear();
  // Comparing bytes is stricter than comparing fields: attribute order, drawing offsets, ids and
  // section order have to be the same too.
  const std::string first = original.SaveToBytes(3500);
  TAliasQipu copy;
  copy.LoadFromStream(first);
  EXPECT_EQ(copy.SaveToBytes(3500), first);
}

// The CTN text of a fresh record with size 19 and type 2, line by line.
constexpr std::string_view kEmptyRecordCtn =
    "<Basic_info CopyRight=\"\" \r\n"
    "CommentBy=\"\" \r\n"
    "MainVersion=\"0\" \r\n"
    "MinorVersion=\"0\" \r\n"
    "BlackPlayer=\"\" \r\n"
    "WhitePlayer=\"\" \r\n"
    "MatchName=\"\" \r\n"
    "MatchResult=\"\" \r\n"
    "MatchLocation=\"\" \r\n"
    "MatchTime=\"\" />\r\n"
    "<Board size=\"19\" \r\n"
    "type=\"2\" />\r\n"
    "<RefDataURI link=\"#\" />\r\n"
    "<Init> <![CDATA[\r\n"
    "I[00]\r\n"
    "]]>\r\n"
    "</Init>\r\n"
    "<Steps> <![CDATA[\r\n"
    "\r\n"
    "]]>\r\n"
    "</Steps>\r\n";

TEST(RecordFile, EmptyRecordBytes) {
  TempFolder folder;
  TAliasQipu record;
  record.BoardSize = 19;
  // teSihuo is written as the type "2" in kEmptyRecordCtn, so the two must be changed together.
  record.QipuType = TEditType::teSihuo;
  record.SaveToFile(folder / "empty.ctn", 3500, false);
  const std::string bytes = ReadWholeFile(folder / "empty.ctn");
  const std::string base64 = Base64Encode(kEmptyRecordCtn);
  ByteWriter expected;
  // The container starts with three 32-bit integers: version, size of the drawing data and size of
  // the text. The last counts the Base64 characters that follow, not the characters of the CTN
  // text before encoding.
  expected.WriteInt32(3500);
  expected.WriteInt32(0);
  expected.WriteInt32(static_cast<std::int32_t>(base64.size()));
  expected.WriteBytes(base64);
  EXPECT_EQ(bytes, expected.Bytes());  // no drawing block, no media sections
  EXPECT_EQ(CtnTextOf(bytes), kEmptyRecordCtn);

  TAliasQipu loaded;
  NoticeLog log;
  loaded.OnSendOut = log.Sink();
  loaded.LoadFromFile(folder / "empty.ctn");
  EXPECT_EQ(loaded.BoardSize, 19);
  EXPECT_EQ(loaded.QipuType, TEditType::teSihuo);
  EXPECT_EQ(loaded.RefDataURL, "#");
  EXPECT_TRUE(log.notices.empty());  // the tree text is empty: nothing was loaded
}

TEST(RecordFile, EmotionSectionBytes) {
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  record.AddEmotionStreamToCurrentStep({{1, 2}, {3}});
  std::string section;
  record.SaveEmotionDataToStream(section);
  ByteWriter expected;
  // Four 16-bit values come first, followed by 32-bit ones, so the section is 4 * 2 + 6 * 4 = 32
  // bytes long.
  for (const std::int16_t v : {3501, 1, 1, 0}) expected.WriteInt16(v);
  // The nested list is written as counts followed by values: 2 rows, then 2 values (1, 2), then 1
  // value (3).
  for (const std::int32_t v : {2, 2, 1, 2, 1, 3}) expected.WriteInt32(v);
  EXPECT_EQ(section, expected.Bytes());

  std::string none;
  record.SaveAudioDataToStream(none);
  EXPECT_TRUE(none.empty());  // an empty store writes no section
}

TEST(RecordFile, DrawingsAreEmbeddedWhateverSideFileTheRecordNames) {
  TempFolder folder;
  const std::filesystem::path victim = folder / "victim.txt";
  ReplaceFile(victim, "precious");
  TAliasQipu record;
  // The link names an existing file with known content, so a writer that put the drawings there
  // would be noticed.
  record.RefDataURL = victim.string();
  record.AddStep(4, 4, 1)->DrawingData = {{TDrawingType::tdLine, {{0.f, 0.f}, {1.f, 1.f}}}};
  record.SaveToFile(folder / "side.ctn", 3500);
  EXPECT_EQ(ReadWholeFile(victim), "precious");  // never written through a path from a record

  TAliasQipu loaded;
  loaded.LoadFromFile(folder / "side.ctn");
  EXPECT_EQ(loaded.RefDataURL, victim.string());  // the link text is kept as it was
  EXPECT_EQ(NodeOf(loaded.Content(), 0, 1)->DrawingData, (std::vector<TDrawPoint>{{TDrawingType::tdLine, {{0.f, 0.f}, {1.f, 1.f}}}}));
  // Two entries, victim.txt and side.ctn, mean that no separate drawing file was made either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(RecordFile, InitialNodeKeepsItsTagsWithoutSetupStones) {
  TAliasQipu record;
  record.InitStep().Comment = "start";
  record.InitStep().GraphStr = "0DD";
  record.InitStep().chosenPointStr = "QQ";
  // Version 3000 streams carry no media, so this is an id without an entry behind it; just the tag
  // text has to survive.
  record.InitStep().EmotionStr = "1";
  record.InitStep().DrawingData = {{TDrawingType::tdFree, {{0.5f, 0.5f}}}};
  std::string stream;
  record.SaveToStream(stream);
  TAliasQipu loaded;
  loaded.LoadFromStream(stream);  // the stream reader reads the G tag as well
  ExpectSameInitNode(record.InitStep(), loaded.InitStep());
  // The only drawing block starts at offset 0 of the drawing data.
  EXPECT_EQ(loaded.InitStep().DrawThingsURI, 0u);
}

TEST(RecordFile, WritersOfOtherLayouts) {
  TAliasQipu record;
  BuildRichRecord(record);
  // A quote would end the attribute value and "/>" would end the element, so these two values test
  // what the writers replace.
  record.WPlayer = "Li \"Tiger\"";
  record.MatchResult = "a/>b";

  // SaveToStream: version 3000 without media; the quote in a value cannot end the value.
  std::string stream = "prefix";
  record.SaveToStream(stream);
  ASSERT_TRUE(stream.starts_with("prefix"));
  // Drops the 6 characters of "prefix", which must still be there because SaveToStream appends to
  // its argument.
  const std::string v3000 = stream.substr(6);
  EXPECT_EQ(ByteReader(v3000).ReadInt32(), 3000);
  // The stream has to equal the beginning of the version 3000 bytes, which then go on with the
  // media sections.
  EXPECT_EQ(v3000, record.SaveToBytes(3000).substr(0, v3000.size()));
  EXPECT_GT(record.SaveToBytes(3000).size(), v3000.size());  // SaveToFile writes the sections even in 3000
  TAliasQipu loaded;
  loaded.LoadFromStream(v3000);
  // The replaced characters stay replaced after loading: each quote comes back full width, and so
  // does the ">" behind a slash. The "<" and ">" in MatchName, with no slash before them, are
  // kept.
  EXPECT_EQ(loaded.WPlayer, "Li ＂Tiger＂");
  EXPECT_EQ(loaded.MatchResult, "a/＞b");
  EXPECT_EQ(loaded.MatchName, "第一届 <比赛>");
  EXPECT_EQ(loaded.BPlayer, "黑方");

  // SavetoCurrentStream: its own attribute order and only the moves up to the current node.
  record.SetCurrentStep(NodeOf(*NodeOf(record.Content(), 0, 2)->SubSteps(), 0, 2));
  record.isOnInit = false;
  std::string current;
  record.SavetoCurrentStream(current);
  const std::string ctn = CtnTextOf(current);
  EXPECT_NE(ctn.find("MatchName=\"第一届 <比赛>\" \r\nWhitePlayer=\"Li ＂Tiger＂\" \r\nBlackPlayer=\"黑方\" \r\n"),
            std::string::npos);
  EXPECT_NE(ctn.find("<Steps> <![CDATA[\r\nB[PD];W[DP];B[QQ];W[DD];\r\n]]>"), std::string::npos);

  // SaveToBytes refuses 2000, which has its own two writers, and 4000, which appears in these
  // tests as a version to read.
  EXPECT_THROW(record.SaveToBytes(2000), RecordError);
  EXPECT_THROW(record.SaveToBytes(4000), RecordError);
}

TEST(RecordFile, Version2000RefusesCharactersTheCodePageLacks) {
  TempFolder folder;
  const std::filesystem::path path = folder / "old.ctn";
  // The old content shows whether a failed save touched the file. The text must be encoded
  // completely before the target is replaced.
  ReplaceFile(path, "old content");
  TAliasQipu record;
  record.AddStep(4, 4, 1)->Comment = "围棋 ♔";  // the chess king is not in CP936
  try {
    record.SaveToFile_2000(path);
    // Reached when no exception came. It records the failure without throwing, so the checks after
    // the try block still run.
    ADD_FAILURE() << "saved";
  } catch (const RecordError& error) {
    // The message names the code point that could not be encoded, so the user can find the
    // character in a long record.
    EXPECT_NE(std::string(error.what()).find("U+2654"), std::string::npos) << error.what();
  }
  EXPECT_EQ(ReadWholeFile(path), "old content");
  std::string stream;
  EXPECT_THROW(record.SaveToStream_2000(stream), RecordError);

  NodeOf(record.Content(), 0, 1)->Comment = "围棋";
  record.SaveToFile_2000(path);
  const std::string bytes = ReadWholeFile(path);
  // Version 2000 stores the text directly in the code page rather than as Base64, which is why the
  // encoded comment can be searched for in the raw bytes.
  EXPECT_NE(bytes.find(AnsiCodec("CP936").Encode("<C 围棋/C>")), std::string::npos);
  TAliasQipu loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(NodeOf(loaded.Content(), 0, 1)->Comment, "围棋");
}

TEST(RecordFile, SavingReplacesTheFileInOnePiece) {
  TempFolder folder;
  const std::filesystem::path path = folder / "game.ctn";
  ReplaceFile(path, "an older record");
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  record.SaveToFile(path, 3500);
  EXPECT_EQ(ReadWholeFile(path), record.SaveToBytes(3500));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left
  // A missing parent folder is not created, and a folder cannot be the target. Both must end in a
  // RecordError, not in a silent failure.
  EXPECT_THROW(record.SaveToFile(folder / "missing" / "game.ctn", 3500), RecordError);
  EXPECT_THROW(record.SaveToFile(folder.Path(), 3500), RecordError);
  EXPECT_THROW(record.LoadFromFile(folder / "missing.ctn"), RecordError);
  // Still one entry after the failed calls: they leave neither a partial file nor a new folder
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Record file bytes built from parts, for files no writer of ours makes.
std::string FileOf(std::int32_t version, std::string_view ctn, std::string_view drawing = {},
                   std::string_view media = {}) {
  // Versions 2000 and 4000 hold the text as ANSI bytes and the others as Base64 of UTF-8. A wrong
  // pairing would make the reader decode the text wrongly.
  const bool ansi = version == 2000 || version == 4000;
  return JoinRecordFile(version, drawing, ctn, ansi ? TCtnEncoding::Ansi : TCtnEncoding::Base64Utf8, media);
}

std::string CtnWith(std::string_view init, std::string_view steps) {
  return "<Basic_info CopyRight=\"c\" \r\nBlackPlayer=\"b\" \r\nWhitePlayer=\"w\" MatchTime=\"t\" />\r\n"
         "<Board size=\"13\" \r\ntype=\"1\" />\r\n<RefDataURI link=\"#\" />\r\n<Init> <![CDATA[\r\n" +
         std::string(init) + "\r\n]]>\r\n</Init>\r\n<Steps> <![CDATA[\r\n" + std::string(steps) +
         "\r\n]]>\r\n</Steps>\r\n";
}

// One block, which a tag <D 0/D> refers to because it starts at offset 0.
std::string DrawingBlock() {
  std::string buffer;
  (void)AppendDrawingBlock(buffer, std::vector<TDrawPoint>{{TDrawingType::tdLine, {{1.f, 2.f}, {3.f, 4.f}}}});
  return buffer;
}

std::string MediaSections() {
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  record.AddAudioStraemToCurrentStep("a", ".ogg", "1");
  // Set by hand to differ from the 1 that a single entry would give. A reader that worked the
  // counter out from the entries, instead of reading the stored one, would fail.
  record.Media().Audio.NextId = 5;
  std::string media;
  record.SaveAudioDataToStream(media);
  record.SaveEmotionDataToStream(media);
  return media;
}

// One edge case: how a record is loaded and what it then holds.
struct EdgeCase {
  const char* name;
  std::string bytes;
  // True hands the bytes to LoadFromStream; false writes them to a file first and uses
  // LoadFromFile. The choice matters for version 4000, which the two read differently.
  bool stream;
  // Runs after the load with the finished record and the notices gathered during it.
  std::function<void(const TAliasQipu&, const std::vector<std::string>& notices)> check;
};

std::vector<EdgeCase> EdgeCases() {
  const std::string twoMoves = "B[PD];W[DP];";
  std::vector<EdgeCase> cases;
  cases.push_back({"3500 reads its media sections", FileOf(3500, CtnWith("I[00]", twoMoves), {}, MediaSections()),
                   false, [](const TAliasQipu& r, auto&) {
                     EXPECT_EQ(r.Media().Audio.Find("0")->Ext, ".ogg");
                     EXPECT_EQ(r.Media().Audio.NextId, 5);
                   }});
  cases.push_back({"3000 passes over trailing sections", FileOf(3000, CtnWith("I[00]", twoMoves), {}, MediaSections()),
                   false, [](const TAliasQipu& r, auto& notices) {
                     EXPECT_TRUE(r.Media().Audio.Empty());
                     // The stored counter is 5, so 0 shows that the sections were skipped as a
                     // whole and not just their entries.
                     EXPECT_EQ(r.Media().Audio.NextId, 0);
                     EXPECT_EQ(notices, std::vector<std::string>{"0"});
                   }});
  cases.push_back({"4000 from a stream reads like 2000", FileOf(4000, CtnWith("I[00]", twoMoves)), true,
                   [](const TAliasQipu& r, auto& notices) {
                     EXPECT_EQ(r.BoardSize, 13);
                     EXPECT_EQ(r.BPlayer, "b");
                     EXPECT_EQ(notices, std::vector<std::string>{"0"});
                   }});
  cases.push_back({"4000 from a file is a line file", FileOf(4000, CtnWith("I[00]", twoMoves)), false,
                   [](const TAliasQipu& r, auto& notices) {
                     EXPECT_EQ(r.BoardSize, 19);  // line 1 is no number
                     EXPECT_EQ(r.MatchTime, "BlackPlayer=\"b\" ");
                     EXPECT_EQ(r.Content().Item(0)->Count(), 2);  // lines 12 on: the moves line
                     EXPECT_EQ(notices, std::vector<std::string>{"0"});
                   }});
  cases.push_back({"I[00] with a comment tag", FileOf(3500, CtnWith("I[00]<C only a comment/C>", twoMoves)), false,
                   [](const TAliasQipu& r, auto&) {
                     EXPECT_EQ(r.InitStep().Comment, "only a comment");
                     EXPECT_EQ(r.InitStep().ShapeStr, "");
                   }});
  // The three tags belong to different fields, and the D tag needs the drawing block passed as the
  // third argument of FileOf.
  cases.push_back({"I[00BDD] with C, T and D tags", FileOf(3500, CtnWith("I[00BDD]<C c/C><T 0QQ/T><D 0/D>", twoMoves), DrawingBlock()),
                   false, [](const TAliasQipu& r, auto& notices) {
                     EXPECT_EQ(r.InitStep().ShapeStr, "BDD");
                     EXPECT_EQ(r.InitStep().Comment, "c");
                     EXPECT_EQ(r.InitStep().GraphStr, "0QQ");
                     EXPECT_EQ(r.InitStep().DrawingData.size(), 1u);
                     EXPECT_EQ(r.Content().Item(0)->Count(), 2);
                     EXPECT_EQ(notices, std::vector<std::string>{"0"});
                   }});
  // The T tag lacks its closing "/T>". What was read before it stays, both the header and the
  // comment, but the steps are not reached: the tree is empty and no notice is sent.
  cases.push_back({"a cut tag of the initial node ends the load", FileOf(3500, CtnWith("I[00]<C c/C><T 0QQ", twoMoves)),
                   false, [](const TAliasQipu& r, auto& notices) {
                     EXPECT_EQ(r.InitStep().Comment, "c");
                     EXPECT_EQ(r.BoardSize, 13);
                     EXPECT_EQ(r.Content().Count(), 0);
                     EXPECT_TRUE(notices.empty());
                   }});
  // The comments end in "/Init/C>" and "/Steps/C>". The search for the end of a section must not
  // stop at the element's name inside a comment, or the text behind it would be lost.
  cases.push_back({"a comment naming the closing element", FileOf(3500, CtnWith("I[00]<C see /Init/C>", "B[PD]<C see /Steps/C>;W[DP];")),
                   false, [](const TAliasQipu& r, auto&) {
                     EXPECT_EQ(r.InitStep().Comment, "see /Init");
                     EXPECT_EQ(Dump(r.Content()), "0: B[PD]{c=see /Steps} W[DP]\n");
                   }});
  cases.push_back({"a line file whose first line is no number",
                   "nineteen\r\n2024\r\nwhite\r\nblack\r\n(c)\r\nby\r\nname\r\nW+2\r\nx\r\n\r\nplace\r\n" + twoMoves, false,
                   [](const TAliasQipu& r, auto& notices) {
                     EXPECT_EQ(r.BoardSize, 19);
                     EXPECT_EQ(r.WPlayer, "white");
                     EXPECT_EQ(r.MatchLocation, "place");
                     EXPECT_EQ(r.MainVersion, 1);
                     EXPECT_EQ(r.MinorVersion, 0);
                     EXPECT_EQ(notices, std::vector<std::string>{"0"});
                   }});
  return cases;
}

TEST(RecordFile, EdgeCases) {
  TempFolder folder;
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so that nothing left from the previous load can satisfy a check.
    // The file, in contrast, is reused and replaced each time.
    TAliasQipu record;
    NoticeLog log;
    record.OnSendOut = log.Sink();
    if (c.stream) {
      record.LoadFromStream(c.bytes);
    } else {
      ReplaceFile(folder / "case.ctn", c.bytes);
      record.LoadFromFile(folder / "case.ctn");
    }
    c.check(record, log.notices);
  }
}

TEST(RecordFile, TheTwoVersion2000Writers) {
  TempFolder folder;
  TAliasQipu record;
  BuildRichRecord(record);
  record.SaveToFile_2000(folder / "v2000.ctn");
  std::string stream;
  record.SaveToStream_2000(stream);
  // The version is the first integer in this layout as well, which lets a reader tell the
  // containers apart.
  EXPECT_EQ(ByteReader(stream).ReadInt32(), 2000);

  TAliasQipu fromFile;
  fromFile.LoadFromFile(folder / "v2000.ctn");
  ExpectSameHeader(record, fromFile, false);
  EXPECT_EQ(fromFile.BPlayer, "");  // the file writer leaves the players out
  EXPECT_EQ(fromFile.WPlayer, "");
  EXPECT_TRUE(fromFile.Media().Audio.Empty());
  TAliasQipu fromStream;
  fromStream.LoadFromStream(stream);
  // Unlike the file writer, the stream writer keeps the player names, so the full header is
  // compared.
  ExpectSameHeader(record, fromStream);
  EXPECT_EQ(Dump(fromStream.Content(), kAfterRoundTrip), Dump(record.Content(), kAfterRoundTrip));
  ExpectSameInitNode(record.InitStep(), fromStream.InitStep());
}

TEST(RecordFile, LineFiles) {
  const std::string legacy = "13\n2024\nwhite\nblack\n(c)\nby\nname\nW+2\n2\n7\nplace\nW[BB];B[VV]2<V B[CC];/V>\n<V B[DD];/V>;\n";
  TAliasQipu record;
  record.LoadFromStream(legacy);
  EXPECT_EQ(record.BoardSize, 13);
  EXPECT_EQ(record.MatchTime, "2024");
  EXPECT_EQ(record.BPlayer, "black");
  EXPECT_EQ(record.CopyRight, "(c)");
  EXPECT_EQ(record.CommentBy, "by");
  EXPECT_EQ(record.MatchName, "name");
  EXPECT_EQ(record.MatchResult, "W+2");
  EXPECT_EQ(record.MainVersion, 2);
  EXPECT_EQ(record.MinorVersion, 7);
  EXPECT_EQ(record.QipuType, TEditType::teDingShi);  // "[VV]" markers
  // B[VV] marks a branch and becomes no move itself. The first variation, B[CC], continues the
  // line, and the second, B[DD], hangs on W[BB] as an alternative.
  EXPECT_EQ(Dump(record.Content()), "0: W[BB](B[DD]) B[CC]\n");

  TAliasQipu gbk;
  // The reader is not told the encoding and has to recognise it from the bytes. The empty header
  // lines must be kept, since a field is found by its line number.
  gbk.LoadFromStream(AnsiCodec("CP936").Encode("19\r\n\r\n白\r\n黑\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nB[PD]<C 好/C>;"));
  EXPECT_EQ(gbk.WPlayer, "白");
  EXPECT_EQ(NodeOf(gbk.Content(), 0, 1)->Comment, "好");
  TAliasQipu utf8;
  utf8.LoadFromStream("\xEF\xBB\xBF" "9\r\n\r\n白\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nW[XX]");
  EXPECT_EQ(utf8.BoardSize, 9);
  EXPECT_EQ(utf8.WPlayer, "白");
  EXPECT_EQ(utf8.QipuType, TEditType::teNormal);
  // The text after the header yields no line in the tree, yet the header fields are still filled
  // in.
  EXPECT_EQ(utf8.Content().Count(), 0);
}

TEST(RecordFile, PrintText) {
  TAliasQipu record;
  record.BoardSize = 19;
  record.MatchTime = "t";
  record.WPlayer = "w";
  record.BPlayer = "b";
  record.MatchLocation = "l";
  record.MatchName = "n";
  record.CommentBy = "c";
  record.MatchResult = "r";
  record.MainVersion = 1;
  record.MinorVersion = 2;
  record.CopyRight = "cr";
  const std::string header = "19\r\nt\r\nw\r\nb\r\nl\r\nn\r\nc\r\nr\r\n1\r\n2\r\ncr\r\n";
  EXPECT_EQ(record.SaveToString(), header);  // no line at all: the header alone

  record.LoadFromString("B[PD]<C x/C><V W[QQ];/V>;W[DP]<T 0DD/T>;\r\n<M B[PD];W[CC];/M>\r\n<R B[PD];W[EE];/R>\r\n");
  // Comments, variations and marks are dropped, as are the second and third lines of the tree,
  // leaving the bare moves of the main line without a line end.
  EXPECT_EQ(record.SaveToString(), header + "B[PD];W[DP];");
  EXPECT_EQ(record.SaveToString_EX(), "B[PD];W[DP];");
  ASSERT_TRUE(record.SwitchToRef());  // a reference line right of the main line prints the main line
  EXPECT_EQ(record.SaveToString(), header + "B[PD];W[DP];");

  TAliasQipu noMain;
  noMain.LoadFromString("<M B[PD];/M>\r\n");
  // A tree that has lines but no main line prints nothing, not even the header, whereas an empty
  // tree prints the header alone.
  EXPECT_EQ(noMain.SaveToString(), "");
  EXPECT_EQ(noMain.SaveToString_EX(), "");
}

}  // namespace
}  // namespace qz
