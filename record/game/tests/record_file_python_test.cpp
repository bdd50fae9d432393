// Cross-checks the record file reader and writers against record_file_oracle.py, an independent
// Python implementation of the layouts (struct, base64, the gbk codec).
#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "record/testing/qipu_test_support.h"
#include "record/testing/python_script.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;
using test::Hex;
using test::NodeOf;
using test::RunPythonScript;
using test::TempFolder;

// The quotes keep a folder path that contains spaces together as one argument of the script.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The header both sides use, in the Basic_info order of a full header.
const std::vector<std::pair<std::string, std::string>> kHeader = {
    {"CopyRight", "版权"},         {"CommentBy", "评注者"},  {"MainVersion", "2"},  {"MinorVersion", "5"},
    {"BlackPlayer", "黑棋手"},     {"WhitePlayer", "白棋手"}, {"MatchName", "名人战"}, {"MatchResult", "黑中盘胜"},
    {"MatchLocation", "东京"},     {"MatchTime", "2001-01-01"}};

// Holds the fixtures to the values of kHeader plus the board size, which is no Basic_info
// attribute. The CTN fixtures and the GBK line file share this check, so a change to a value must
// reach the script as well.
void ExpectFixtureHeader(const TAliasQipu& r) {
  EXPECT_EQ(r.CopyRight, "版权");
  EXPECT_EQ(r.CommentBy, "评注者");
  EXPECT_EQ(r.MainVersion, 2);
  EXPECT_EQ(r.MinorVersion, 5);
  EXPECT_EQ(r.BPlayer, "黑棋手");
  EXPECT_EQ(r.WPlayer, "白棋手");
  EXPECT_EQ(r.MatchName, "名人战");
  EXPECT_EQ(r.MatchResult, "黑中盘胜");
  EXPECT_EQ(r.MatchLocation, "东京");
  EXPECT_EQ(r.MatchTime, "2001-01-01");
  EXPECT_EQ(r.BoardSize, 19);
}

// The coordinates here and in kMoveDrawing are multiples of 1/8, which a float holds exactly. That
// lets the tests compare with EXPECT_EQ and lets the script print short decimals.
const std::vector<TDrawPoint> kInitDrawing = {{TDrawingType::tdLine, {{0.25f, 0.5f}, {0.75f, 0.5f}}}};
const std::vector<TDrawPoint> kMoveDrawing = {{TDrawingType::tdFree, {{0.125f, 0.25f}, {0.5f, 0.5f}, {0.875f, 0.75f}}}};

// withMedia is true for the version 3500 fixture alone; for the others the four media stores must
// stay empty, which is checked before the early return.
void ExpectFixtureRecord(const TAliasQipu& r, bool withMedia) {
  ExpectFixtureHeader(r);
  EXPECT_EQ(r.QipuType, TEditType::teSelection);
  EXPECT_EQ(r.RefDataURL, "#");
  const TStepNode& init = r.InitStep();
  EXPECT_EQ(init.ShapeStr, "BPDWDP");
  EXPECT_EQ(init.Comment, "开始");
  EXPECT_EQ(init.chosenPointStr, "QQ");
  EXPECT_EQ(init.GraphStr, "0CC");
  EXPECT_EQ(init.DrawingData, kInitDrawing);
  // A variation is printed in parentheses behind the move it hangs on, here W[DC], and the audio
  // tag shows its id and length as 0/12.
  EXPECT_EQ(Dump(r.Content()),
            "0: B[QD]{c=第一手}{a=0/12}{j=0}{n=0}{d4 0.125,0.25 0.5,0.5 0.875,0.75} W[DC](B[CC] W[DD]) B[EE]\n"
            "2: B[QD] W[RR]\n");
  const TMediaStores& m = r.Media();
  if (!withMedia) {
    EXPECT_TRUE(m.Audio.Empty() && m.Emotion.Empty() && m.AIStep.Empty() && m.AIAN.Empty());
    return;
  }
  // The length is given because the data holds a zero byte: 3 + 1 + 4 = 8. Built from the literal
  // alone, the string would end after "ID3".
  EXPECT_EQ(*m.Audio.Find("0"), (TAudioEntry{".mp3", std::string("ID3\0data", 8)}));
  EXPECT_EQ(*m.Emotion.Find("0"), (TSqureInt{{1, 2}, {3}}));
  EXPECT_EQ(*m.AIStep.Find("5"), std::string("\0\x01\x02", 3));
  EXPECT_EQ(*m.AIAN.Find("0"), (SingleSqure{{0.5f, -1.5f}}));
  // Each counter stands one above the id in its store, 5 + 1 here and 0 + 1 for audio, so a new
  // entry cannot take a used id.
  EXPECT_EQ(m.AIStep.NextId, 6);
  EXPECT_EQ(m.Audio.NextId, 1);
}

TEST(RecordFileAgainstPython, OurReaderLoadsPythonFixtures) {
  TempFolder folder;
  RunPythonScript("record/game/tests/record_file_oracle.py", "write " + Quoted(folder.Path()));
  for (const char* name : {"v2000.ctn", "v3000.ctn", "v3500.ctn"}) {
    SCOPED_TRACE(name);
    TAliasQipu record;
    record.LoadFromFile(folder / name);
    ExpectFixtureRecord(record, std::string(name) == "v3500.ctn");
  }
  // Version 4000 goes through the stream reader on purpose: LoadFromFile would treat the same
  // bytes as a plain line file.
  TAliasQipu fromStream;
  fromStream.LoadFromStream(ReadWholeFile(folder / "v4000.ctn"));
  ExpectFixtureRecord(fromStream, false);

  TAliasQipu gbk;
  gbk.LoadFromFile(folder / "line_gbk.txt");
  ExpectFixtureHeader(gbk);
  EXPECT_EQ(gbk.QipuType, TEditType::teDingShi);
  EXPECT_EQ(Dump(gbk.Content()), "0: W[BB]{c=老谱}(B[DD]) B[CC]\n");
  TAliasQipu utf8;
  utf8.LoadFromFile(folder / "line_utf8.txt");
  EXPECT_EQ(utf8.BoardSize, 13);
  EXPECT_EQ(utf8.WPlayer, "白");
  EXPECT_EQ(utf8.QipuType, TEditType::teSihuo);
  EXPECT_EQ(Dump(utf8.Content()), "0: B[CC](B[EE]) B[DD]\n");
}

// The record our writers save for the script to read.
void BuildRecord(TAliasQipu& record) {
  // Copies the text values by attribute name. The two version numbers are integers in the record,
  // so they are set after the loop and must match the "2" and "5" of kHeader.
  for (const auto& [name, value] : kHeader) {
    if (name == "CopyRight") record.CopyRight = value;
    if (name == "CommentBy") record.CommentBy = value;
    if (name == "BlackPlayer") record.BPlayer = value;
    if (name == "WhitePlayer") record.WPlayer = value;
    if (name == "MatchName") record.MatchName = value;
    if (name == "MatchResult") record.MatchResult = value;
    if (name == "MatchLocation") record.MatchLocation = value;
    if (name == "MatchTime") record.MatchTime = value;
  }
  record.MainVersion = 2;
  record.MinorVersion = 5;
  record.BoardSize = 19;
  record.QipuType = TEditType::teSelection;
  record.InitStep().ShapeStr = "BPD";
  record.InitStep().Comment = "开始";
  record.InitStep().DrawingData = kInitDrawing;
  record.LoadFromString("B[QD]<C 第一手/C>;W[DC];B[EE];\r\n");
  // The Add calls work on the current step, so the node has to be selected before its media are
  // added. Drawing, audio, emotion and AIAN go to the first move, the AI step to the second.
  record.SetCurrentStep(NodeOf(record.Content(), 0, 1));
  record.CurrentStepNode()->DrawingData = kMoveDrawing;
  record.AddAudioStraemToCurrentStep(std::string("ID3\0data", 8), ".mp3", "12");
  record.AddEmotionStreamToCurrentStep({{1, 2}, {3}});
  record.AddAIANStreamToCurrentStep({{0.5f, -1.5f}});
  record.SetCurrentStep(NodeOf(record.Content(), 0, 2));
  record.AddAIStepStreamToCurrentStep(std::string("\0\x01\x02", 3));
}

// What the script prints for a file of our record.
std::string Expected(int version, const std::vector<std::string>& attributeOrder, const std::string& steps,
                     bool sections, std::size_t left) {
  // A drawing block takes 9 bytes plus 8 for each point: 9 + 2 * 8 = 25 for the initial line and 9
  // + 3 * 8 = 33 for the free drawing, 58 together. The move's block thus starts at offset 25, the
  // number in its D tag.
  const bool moveDrawing = steps.find("<D 25/D>") != std::string::npos;
  std::string out = "version " + std::to_string(version) + "\ndrawing " + (moveDrawing ? "58" : "25") + "\n";
  // The outer loop fixes the order of the output and the inner one looks up the value. A name left
  // out of attributeOrder gives no line, which is how the layout without players is expected.
  for (const std::string& name : attributeOrder)
    for (const auto& [n, value] : kHeader)
      if (n == name) out += "attr Basic_info." + name + " " + Hex(value) + "\n";
  // Texts are compared as hex, so line breaks and non-ASCII characters in them cannot disturb the
  // line-by-line output of the script.
  out += "attr Board.size " + Hex("19") + "\nattr Board.type " + Hex("3") + "\nattr RefDataURI.link " + Hex("#") + "\n";
  out += "init " + Hex("I[00BPD]<C 开始/C><D 0/D>") + "\nsteps " + Hex(steps) + "\n";
  out += "block 0 1:0.25,0.5;0.75,0.5\n";
  if (moveDrawing) out += "block 25 4:0.125,0.25;0.5,0.5;0.875,0.75\n";
  if (sections)
    out += "section audio next 1\nentry 0 2 " + Hex(std::string("ID3\0data", 8)) +
           "\nsection emotion next 1\nentry 0 1,2;3\nsection aistep next 1\nentry 0 000102\n"
           "section aian next 1\nentry 0 0.5,-1.5\n";
  // The last line counts the bytes that remain after what the script has read, so unexpected
  // trailing data fails the comparison.
  return out + "left " + std::to_string(left) + "\n";
}

TEST(RecordFileAgainstPython, PythonReadsOurFiles) {
  TempFolder folder;
  TAliasQipu record;
  BuildRecord(record);
  // The tags expected on the saved moves: ids start at 0 in each store, 12 is the audio length
  // given in BuildRecord, and 25 is the offset of the second drawing block.
  const std::string tree = "B[QD]<C 第一手/C><A 0 12/A><J 0/J><N 0/N><D 25/D>;W[DC]<P 0/P>;B[EE];\r\n";
  const std::vector<std::string> full = {"CopyRight",   "CommentBy",  "MainVersion", "MinorVersion",  "BlackPlayer",
                                         "WhitePlayer", "MatchName",  "MatchResult", "MatchLocation", "MatchTime"};
  const std::vector<std::string> noPlayers = {"CopyRight",   "CommentBy",     "MainVersion", "MinorVersion",
                                              "MatchName",   "MatchResult",   "MatchLocation", "MatchTime"};
  const std::vector<std::string> currentOrder = {"CopyRight",   "CommentBy",   "MainVersion", "MinorVersion",
                                                 "MatchName",   "WhitePlayer", "BlackPlayer", "MatchResult",
                                                 "MatchLocation", "MatchTime"};
  const auto read = [&](const std::string& name) {
    return RunPythonScript("record/game/tests/record_file_oracle.py", "read " + Quoted(folder / name));
  };

  record.SaveToFile(folder / "v3500.ctn", 3500);
  EXPECT_EQ(read("v3500.ctn"), Expected(3500, full, tree, true, 0));
  record.SaveToFile(folder / "v3000.ctn", 3000);
  // A version 3000 file still ends with the media sections, but the script does not parse them
  // there. The four writers append to one string, whose size is the expected remainder.
  std::string sections;
  record.SaveAudioDataToStream(sections);
  record.SaveEmotionDataToStream(sections);
  record.SaveAIStepDataToStream(sections);
  record.SaveAIANDataToStream(sections);
  EXPECT_EQ(read("v3000.ctn"), Expected(3000, full, tree, false, sections.size()));
  record.SaveToFile_2000(folder / "v2000.ctn");
  EXPECT_EQ(read("v2000.ctn"), Expected(2000, noPlayers, tree, false, 0));

  std::string stream;
  record.SaveToStream_2000(stream);
  ReplaceFile(folder / "s2000.ctn", stream);
  EXPECT_EQ(read("s2000.ctn"), Expected(2000, full, tree, false, 0));
  // The stream writers append to the string they are given, so it must be emptied before each use
  // or the previous record would come first.
  stream.clear();
  record.SaveToStream(stream);
  ReplaceFile(folder / "s3000.ctn", stream);
  EXPECT_EQ(read("s3000.ctn"), Expected(3000, full, tree, false, 0));
  stream.clear();
  record.isOnInit = false;
  record.SavetoCurrentStream(stream);  // the current node is the second move
  ReplaceFile(folder / "current.ctn", stream);
  // Moves after the current node are left out, and those before it lose their tags. With no D tag
  // in the steps, Expected counts the initial drawing alone, 25 bytes.
  EXPECT_EQ(read("current.ctn"), Expected(3000, currentOrder, "B[QD];W[DC];", false, 0));
}

}  // namespace
}  // namespace qz
