// Frame records: the bytes the view writes, checked against frame_oracle.py (an independent
// struct-based builder), read back into a second view, and damaged frames refused whole.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "boardview/tests/view_fixture.h"
#include "record/testing/python_script.h"

namespace qz {
namespace {

using test::FakeButton;
using test::Hex;
using test::RunPythonScript;
using test::ViewFixture;

// The oracle's frames by scenario name, built in one run.
std::string Oracle(const std::string& scenario) {
  // A static local is set up once, on the first call, so the script runs a single time however
  // many scenarios are asked for. Its output is read as pairs of a name and a hex text, parted by
  // white space.
  static const std::map<std::string, std::string> frames = [] {
    std::map<std::string, std::string> byName;
    std::istringstream lines(RunPythonScript("boardview/tests/frame_oracle.py", "all"));
    std::string name, hex;
    while (lines >> name >> hex) byName[name] = hex;
    return byName;
  }();
  const auto it = frames.find(scenario);
  // The text for an unknown name can never equal a hex string, so a misspelt scenario fails and
  // shows its name.
  return it == frames.end() ? "missing " + scenario : it->second;
}

// The index starts at -1 so that the 0 expected afterwards proves the call has set it.
std::string FrameOf(ViewFixture& f, std::uint32_t stamp) {
  std::string stream;
  std::int64_t index = -1;
  f.view.WriteFrameImageToStream(stamp, stream, index);
  EXPECT_EQ(index, 0);
  return stream;
}

// The frame of a view, without its time stamp, read into a fresh 19-line view.
struct Replay {
  // The three markers are attached before the read because the read is what shows, hides and
  // places them. The four bytes cut off are the time stamp.
  explicit Replay(std::string_view frame) {
    f.view.selfIndicator = &indicator;
    f.view.selfActiveIndicator = &small;
    f.view.selfActiveIndicator1 = &large;
    consumed = f.view.ReadFrameImageFromStream(frame.substr(4), false);
  }
  ViewFixture f;
  FakeButton indicator, small, large;
  // Counts from after the stamp, so a comparison with a whole frame has to add 4.
  std::size_t consumed = 0;
};

TEST(FrameRecords, WrittenBytesMatchTheIndependentBuilder) {
  {
    ViewFixture f;
    EXPECT_EQ(Hex(FrameOf(f, 0x01020304)), Oracle("initial"));
  }
  {
    ViewFixture f;
    f.view.LoadFromString("B[DD];W[DQ];");
    // A mark is one character followed by the two letters of its point. This one lies on the white
    // stone just played at D16, the next one on an empty point.
    f.record.CurrentStepNode()->SetGraph("0DQ");
    f.record.CurrentStepNode()->SetGraph("bEE");
    EXPECT_EQ(Hex(FrameOf(f, 7)), Oracle("marks"));
  }
  {
    ViewFixture f;
    f.view.LoadFromString("B[CC]<V W[EE];/V><V W[FF];/V>;W[DD];");
    // One step back from D4 stands on C3, where the main move and both variations are open as
    // continuations.
    f.view.GotoStep(-1);
    EXPECT_EQ(Hex(FrameOf(f, 9)), Oracle("variations"));
  }
  {
    ViewFixture f(9);
    f.view.LoadFromString("B[EE];");
    // These coordinates are exact in binary, so the bytes do not depend on rounding. The free-hand
    // block further down uses values such as 0.1f, which both builders have to round alike.
    f.record.CurrentStepNode()->DrawingData = {{TDrawingType::tdLine, {{0.125f, 0.25f}, {0.5f, 0.5f}}},
                                               {TDrawingType::tdFree, {{0, 0}, {0.25f, 0.25f}, {0.5f, 0}}}};
    f.view.DrawingType = TDrawingType::tdRectangle;
    f.view.MouseDownPos = {0.25f, 0.5f};
    f.view.MouseRealPos = {0.75f, 1.0f};
    // The highest 32-bit stamp would expose a sign or width mistake in writing it.
    EXPECT_EQ(Hex(FrameOf(f, 0xFFFFFFFF)), Oracle("drawings"));
  }
  {
    ViewFixture f(13);
    f.view.DrawingType = TDrawingType::tdFree;
    // The stroke is held in the view's own fields while no node has any drawing, so this frame
    // tests the drawing still in progress.
    f.view.FSegment = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    f.view.MouseRealPos = {0.5f, 0.6f};
    EXPECT_EQ(Hex(FrameOf(f, 1)), Oracle("free"));
  }
  {
    ViewFixture f;
    f.view.LoadFromString("B[CC];W[DD];B[EE];");
    f.view.SetWriteCount(true);
    EXPECT_EQ(Hex(FrameOf(f, 2)), Oracle("numbers"));
    // The same view and stamp are used again, so only the way of numbering can change the bytes.
    f.view.SetWriteCountType(2);
    EXPECT_EQ(Hex(FrameOf(f, 2)), Oracle("last-number"));
  }
}

// Two moves were loaded, so two steps back leave an empty board. With the same stamp its frame has
// to equal, byte for byte, that of a view that never loaded a record.
TEST(FrameRecords, StepsBackAfterALoadReachTheInitialNode) {
  ViewFixture f;
  f.view.LoadFromString("B[DD];W[DQ];");
  f.view.GotoStep(-2);
  f.view.GotoStep(-2);
  EXPECT_EQ(Hex(FrameOf(f, 0x01020304)), Oracle("initial"));

  // The initial node's marks and drawings go into its frame, not those of the first move.
  f.record.InitStep().SetGraph("1CC");
  f.record.InitDrawing = {{TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.1f}}}};
  // CurrentStepNode() gives the first move even while the view stands before it. This mark
  // therefore has to be absent from the next frame and turn up after the step forward.
  f.record.CurrentStepNode()->SetGraph("0DD");
  // ReadFrame expects no stamp, hence the cut of four bytes, and the empty options ask for none of
  // the extra blocks.
  frames::FrameRecord frame = frames::ReadFrame(FrameOf(f, 0).substr(4), {});
  EXPECT_EQ(frame.lastX, frames::kNoPoint);
  EXPECT_EQ(frame.graph, (std::vector<frames::FrameMark>{{1, 3, 3}}));
  EXPECT_EQ(frame.drawings, f.record.InitDrawing);

  f.view.GotoStep(-3);  // forward again: the first move
  frame = frames::ReadFrame(FrameOf(f, 0).substr(4), {});
  EXPECT_EQ(frame.lastX, 4);
  // Mark 0 comes out as 16 because it lies on a black stone and gets a colour part of 16. Mark 1
  // on the empty C3 above stayed 1.
  EXPECT_EQ(frame.graph, (std::vector<frames::FrameMark>{{16, 4, 4}}));
  EXPECT_TRUE(frame.drawings.empty());
}

TEST(FrameRecords, CountNumbersUseRunsOf255) {
  frames::FrameRecord frame;
  frame.board = PackBoard95(MakeSqureBoard(19));
  frame.counts = frames::FrameCounts{255, 510, {{3, 2, 300}}};
  // WriteFrame leaves out the stamp, so four zero bytes are put in front to match the builder's
  // frame.
  EXPECT_EQ(Hex(std::string("\0\0\0\0", 4) + frames::WriteFrame(frame)), Oracle("coding"));
  // Every FF byte adds 255 and the first smaller byte ends the number: 300 is 255 + 45, written FF
  // 2D. A multiple of 255 therefore needs a closing zero byte, as 510 shows. The explicit string
  // lengths keep those zero bytes, which would otherwise end the literal.
  const struct {
    int value;
    std::string bytes;
  } cases[] = {{0, std::string(1, '\0')}, {254, "\xFE"}, {255, std::string("\xFF\0", 2)}, {300, "\xFF\x2D"},
               {510, std::string("\xFF\xFF\0", 3)}};
  for (const auto& c : cases) {
    std::string out;
    frames::WriteCountNumber(out, c.value);
    EXPECT_EQ(Hex(out), Hex(c.bytes)) << c.value;
  }
  EXPECT_EQ(frames::ReadFrame(frames::WriteFrame(frame), {}).counts, frame.counts);
}

TEST(FrameRecords, AFrameReadBackShowsWhatWasWritten) {
  ViewFixture f;
  f.view.LoadFromString("B[CC]<V W[EE];/V><V W[FF];/V>;W[DD];");
  f.view.GotoStep(-1);
  f.record.CurrentStepNode()->SetGraph("0CC");
  f.record.CurrentStepNode()->SetGraph("aQQ");
  f.view.SetWriteCount(true);
  Replay r(FrameOf(f, 5));
  // The frame is written a second time here and below, which also relies on writing leaving the
  // view unchanged.
  EXPECT_EQ(r.consumed + 4, FrameOf(f, 5).size());
  EXPECT_EQ(r.f.Shown(), f.Shown());
  // The mark on the black stone loses its colour part; letters come back as labels and choices.
  EXPECT_EQ(r.f.view.FFrameMarks, "0CCaQQADDBEECFF");
  // An entry is the point, a backquote and the letter. The letter mark on QQ comes first and the
  // continuations A, B and C follow, so slot 4 is empty; the digit mark on CC gives no choice.
  EXPECT_EQ(r.f.view.allchoose[0], "QQ`a");
  EXPECT_EQ(r.f.view.allchoose[1], "DD`A");
  EXPECT_EQ(r.f.view.allchoose[3], "FF`C");
  EXPECT_EQ(r.f.view.allchoose[4], "");
  EXPECT_TRUE(r.f.view.WriteCount());
  EXPECT_EQ(r.f.view.WriteCountType(), 1);
  EXPECT_EQ(r.f.view.NumericBoard().NumberAt(3, 3), 1);
  EXPECT_EQ(r.f.view.NumericBoard().GetLastNumber(), 1);
  EXPECT_TRUE(r.f.view.FFramePending);
  EXPECT_EQ(r.f.view.FCurrentDrawData, FrameOf(f, 5).substr(4));
  // A frame of a move with numbers shown gets the small marker on the move's point.
  EXPECT_EQ(r.f.view.FActiveX, 3);
  EXPECT_TRUE(r.small.visible);
  EXPECT_FALSE(r.large.visible);
  // A 19-line board on 400 pixels has 20 cells, so a cell is 20 pixels wide. The small marker
  // starts at 3 * 20 - 10 = 50 both ways and is a third of a cell wide.
  const double cell = 400.0 / 20;
  EXPECT_TRUE(test::NearlyEqual(r.small.bounds, QRectF(3 * cell - cell / 2, 3 * cell - cell / 2, cell / 3, cell / 3)));
}

TEST(FrameRecords, TheLastMoveMarkerShowsOnlyOnAStone) {
  // Initial position: 255, 255 hides the point indicator and both markers.
  {
    ViewFixture f;
    Replay r(FrameOf(f, 0));
    EXPECT_FALSE(r.indicator.visible || r.small.visible || r.large.visible);
  }
  // The last move's stone gets the large marker when no numbers are shown.
  {
    ViewFixture f;
    f.view.LoadFromString("B[DD];W[DQ];");
    Replay r(FrameOf(f, 0));
    EXPECT_TRUE(r.large.visible);
    EXPECT_FALSE(r.small.visible);
    const double cell = 400.0 / 20;
    // With a cell of 20 the left edge is 80 - 6.67 = 73.33, the top is 320 - 7.62 = 312.38 and
    // each side measures 13.33.
    EXPECT_TRUE(test::NearlyEqual(r.large.bounds, QRectF(4 * cell - cell / 3, 16 * cell - 8 * cell / 21, 2 * cell / 3, 2 * cell / 3)));
  }
  // A last move whose point holds no stone in the frame's board has nothing to mark.
  {
    ViewFixture f;
    f.view.LoadFromString("B[DD];W[DQ];");
    std::string frame = FrameOf(f, 0);
    // The stamp takes 4 bytes and the packed board 95, so the column of the last move follows
    // them. The row stays 16, and the point in column 10 there is empty.
    frame[4 + 95] = 10;  // lastX: column 10, empty
    Replay r(frame);
    EXPECT_FALSE(r.indicator.visible || r.small.visible || r.large.visible);
    EXPECT_EQ(r.f.view.FActiveX, -1);
  }
}

// An exercise frame shows the small marker on its last move and renders only into the back buffer.
TEST(FrameRecords, ExerciseFramesMarkTheLastMoveSmall) {
  ViewFixture f;
  f.view.LoadFromString("B[DD];W[DQ];");
  const std::string frame = FrameOf(f, 0).substr(4);
  ViewFixture v;
  FakeButton small;
  v.view.selfActiveIndicator = &small;
  // The returned length equals the whole input, so no byte is left unread.
  EXPECT_EQ(v.view.ReadFrameImageFromStreamForWork(frame), frame.size());
  EXPECT_EQ(v.Shown(), f.Shown());
  EXPECT_TRUE(small.visible);
  const double cell = 400.0 / 20;
  EXPECT_TRUE(test::NearlyEqual(small.bounds, QRectF(4 * cell - cell / 2, 16 * cell - cell / 2, cell / 3, cell / 3)));
  // Without double buffering nothing is drawn at all; once it is switched on, the same frame
  // causes exactly one render.
  EXPECT_EQ(v.surface.renders, 0);
  v.view.SetDoubleBuffer(true);
  v.view.ReadFrameImageFromStreamForWork(frame);
  EXPECT_EQ(v.surface.renders, 1);
  ViewFixture initial;
  // The marker is still visible from the earlier view, so finding it hidden afterwards proves that
  // the initial frame turned it off.
  initial.view.selfActiveIndicator = &small;
  initial.view.ReadFrameImageFromStreamForWork(FrameOf(initial, 0).substr(4));
  EXPECT_FALSE(small.visible);
  // Fifty bytes end inside the 95-byte board.
  EXPECT_THROW(initial.view.ReadFrameImageFromStreamForWork(frame.substr(0, 50)), frames::FrameError);
}

TEST(FrameRecords, AFrameOfAnotherSizeSwitchesTheViewAndTheRecord) {
  ViewFixture f(9);
  f.view.LoadFromString("B[EE];");
  // The replaying view starts with 19 lines, so a size of 9 can only have come from the frame.
  Replay r(FrameOf(f, 0));
  EXPECT_EQ(r.f.view.BoardSize(), 9);
  EXPECT_EQ(r.f.record.BoardSize, 9);
  EXPECT_EQ(r.f.Shown(), f.Shown());
}

TEST(FrameRecords, WritingNeedsARecordAndAPackableBoard) {
  // A 21-line board does not fit the packed form. Both writers have to throw before they touch the
  // stream or the index, which is why these hold recognisable values.
  ViewFixture f(21);
  std::string stream = "x";
  std::int64_t index = -1;
  EXPECT_THROW(f.view.WriteFrameImageToStream(0, stream, index), frames::FrameError);
  EXPECT_THROW(f.view.WriteDataForJudge(stream), frames::FrameError);
  EXPECT_EQ(stream, "x");
  EXPECT_EQ(index, -1);
  // The board still has 21 lines, yet nothing is thrown: without a record the call returns before
  // it packs anything.
  f.view.pu = nullptr;
  f.view.WriteFrameImageToStream(0, stream, index);
  EXPECT_EQ(stream, "x");
  ViewFixture g;
  g.view.LoadFromString("B[AT];");
  g.view.WriteDataForJudge(stream);
  // Exactly 95 bytes means that the old x was replaced, not added to.
  ASSERT_EQ(stream.size(), 95u);
  int side = 0;
  TSelfDefinedData packed;
  std::copy(stream.begin(), stream.end(), packed.begin());
  // The unpacked board is indexed by row and then column from 0, so A19 is found at [18][0].
  EXPECT_EQ(UnpackBoard95(packed, side)[18][0], 1);
}

// Every proper prefix of a frame, and frames with lengths that lie, are refused whole.
TEST(FrameRecords, DamagedFramesAreRefusedAndChangeNothing) {
  ViewFixture f;
  f.view.LoadFromString("B[CC]<V W[EE];/V>;W[DD];");
  f.view.GotoStep(-1);
  f.record.CurrentStepNode()->DrawingData = {{TDrawingType::tdCircle, {{0.1f, 0.1f}, {0.2f, 0.2f}}}};
  f.view.SetWriteCount(true);
  const std::string frame = FrameOf(f, 0).substr(4);
  // Starts with the empty text and stops one byte short of the full frame, so each possible cut is
  // tried on a fresh view.
  for (std::size_t n = 0; n < frame.size(); ++n) {
    ViewFixture v;
    const std::string before = v.Shown();
    EXPECT_THROW(v.view.ReadFrameImageFromStream(std::string_view(frame).substr(0, n), false), frames::FrameError)
        << "prefix " << n;
    EXPECT_EQ(v.Shown(), before);
    EXPECT_FALSE(v.view.FShownFrame.has_value());
  }
  // Replaces as many bytes as it is given, so the total length stays the same and only the written
  // field lies.
  const auto corrupt = [&](std::size_t offset, std::string bytes) {
    std::string bad = frame;
    bad.replace(offset, bytes.size(), bytes);
    return bad;
  };
  // The drawing block follows the 95 bytes of the board and the two bytes of the last move. It
  // opens with its own four-byte length, which pointsBlock skips.
  const std::size_t drawingBlock = 97;
  const std::size_t pointsBlock = drawingBlock + 4;
  // Lengths are stored with the low byte first. FF four times reads as -1, 00 00 01 00 as 65536,
  // hex 40 as 64 bytes or eight points of 8 bytes, and 0F as 15 bytes. The last row changes the
  // final byte of the packed board, which holds its size.
  const std::string cases[] = {
      corrupt(drawingBlock, std::string("\xFF\xFF\xFF\xFF", 4)),  // negative length
      corrupt(drawingBlock, std::string("\x00\x00\x01\x00", 4)),  // beyond what remains
      corrupt(pointsBlock + 5, std::string("\x40\x00\x00\x00", 4)),  // 8 points in a 16-byte entry
      corrupt(pointsBlock + 5, std::string("\x0F\x00\x00\x00", 4)),  // no multiple of 8
      corrupt(94, "\x50"),                                            // a size marker no writer makes
  };
  for (const std::string& bad : cases) {
    ViewFixture v;
    EXPECT_THROW(v.view.ReadFrameImageFromStream(bad, false), frames::FrameError);
    EXPECT_FALSE(v.view.FShownFrame.has_value());
  }
}

TEST(FrameRecords, TheRecordersBlocksAreReadInVoiceLessons) {
  frames::FrameRecord frame;
  TSqureBoard position = MakeSqureBoard(9);
  position[4][4] = 1;
  frame.board = PackBoard95(position);
  frames::FrameExtras extras;
  frames::FrameJudge judge;
  TSqureBoard territory = MakeSqureBoard(9);
  territory[0][0] = 2;
  judge.territory = PackBoard95(territory);
  judge.finalBoard = PackBoard95(position);
  judge.whiteCount = 40;
  judge.blackCount = 41;
  judge.whiteTenths = 5;
  // The judge is an optional inside an optional: the outer one says that the block was there, the
  // inner one that it holds a result.
  extras.judge.emplace(judge);
  extras.ownership = SingleSqure(9, SingleLine(9, 0.5f));
  extras.emotions = TSqureInt(9, TSingleIntLine(9, 3));
  extras.aiSteps = std::vector<frames::FrameAIStep>{{2, 3, 0.75f}};
  // On a 9-line board the indices run from 0 to 8, so the second entry is off the board, and the
  // third has a negative value. Reading the frame keeps all three; it is the view that drops the
  // last two.
  extras.emotionAnimation = std::vector<frames::FrameEmotion>{{1, 2, 7}, {9, 0, 5}, {0, 0, -1}};
  const std::string bytes = frames::WriteFrame(frame) + frames::WriteFrameExtras(extras, 9);
  EXPECT_EQ(frames::ReadFrame(bytes, {true, true}).extras, extras);

  // A copy of extras that were just read without trouble, with a single byte changed, so the
  // refusal can only be due to that byte.
  frames::FrameExtras badJudge = extras;
  (**badJudge.judge).finalBoard[94] = 50;  // a size marker no writer produces
  EXPECT_THROW((void)frames::ReadFrame(frames::WriteFrame(frame) + frames::WriteFrameExtras(badJudge, 9), {true, true}),
               frames::FrameError);

  ViewFixture v;
  v.view.BoardForYuyin = true;
  v.view.JustReadStream = true;
  v.view.ReadFrameImageFromStream(bytes, false);
  // White's count is 40 plus 5 tenths, hence 40.5.
  EXPECT_EQ(v.Sent(), test::Commands{"Judge 黑:41目, 白:40.5目"});
  EXPECT_EQ(OverlayAt(v.view.Overlays.MuBoard, 0, 0), 2);
  EXPECT_EQ(v.view.SelfAN, *extras.ownership);
  EXPECT_EQ(v.view.EMOType(), 1);
  ASSERT_EQ(v.view.AllAISteps.size(), 1u);
  EXPECT_EQ(v.view.AllAISteps[0].TheValue, 0.75f);
  // Entries off the board or without a positive value are left out.
  EXPECT_EQ(OverlayAt(v.view.Overlays.EmoAniBoard, 1, 2), 7);
  EXPECT_EQ(v.view.Overlays.EmoAniBoard.size(), 9u);
  EXPECT_EQ(OverlayAt(v.view.Overlays.EmoAniBoard, 0, 0), 0);

  // A judge length from 1 to 194 is "no result" with nothing following; analysis blocks longer
  // than the stream are refused.
  std::string noJudge = frames::WriteFrame(frame);
  // Hex 64 is 100, which lies in the range that means no result. The outer optional is then set
  // and the inner one empty.
  noJudge += std::string("\x64\x00\x00\x00", 4);
  EXPECT_EQ(frames::ReadFrame(noJudge, {true, false}).extras.judge, std::optional<std::optional<frames::FrameJudge>>(std::in_place));
  // The board has 81 points, so 80 bytes cannot fill a block even with one byte for each point.
  EXPECT_THROW((void)frames::ReadFrame(noJudge + std::string("\x01\x00\x00\x00", 4) + std::string(80, '\0'), {true, false}),
               frames::FrameError);
  // Read with the low byte first, the last field is 268435456 with nothing behind it, so it has to
  // be checked against what remains.
  EXPECT_THROW((void)frames::ReadFrame(noJudge + std::string(8, '\0') + std::string("\x00\x00\x00\x10", 4), {true, false}),
               frames::FrameError);
}

TEST(FrameRecords, QueriesReadTheShownPosition) {
  ViewFixture f;
  f.view.LoadFromString("B[CD];");
  EXPECT_EQ(f.view.GetStepValue(3, 2), 1);  // row 4, column 3
  EXPECT_EQ(f.view.GetStepValue(2, 3), 0);
  EXPECT_EQ(f.view.GetStepValue(-1, 0), 0);
  // Column 19 is one past the last index of a 19-line board, and off the board the answer is 0,
  // not an error.
  EXPECT_EQ(f.view.GetStepValue(0, 19), 0);
  f.view.stepSize = 20;
  QPoint p;
  f.view.GetSPosition("C4", p);  // a decimal row: r * cell
  EXPECT_EQ(p, QPoint(3 * 20 + 10 - 10, 80));
  f.view.GetSPosition("cd", p);  // a row letter counts from the bottom
  EXPECT_EQ(p, QPoint(60, 20 * (19 - 4 + 1)));
  f.view.GetSPosition("", p);
  // The point still held 60, 320, so an empty text has to reset it.
  EXPECT_EQ(p, QPoint(0, 0));
  EXPECT_EQ(f.view.GetDrawingCount(), 0);
  f.record.InitDrawing = {{TDrawingType::tdLine, {}}};
  f.record.CurrentStepNode()->DrawingData = {{TDrawingType::tdLine, {}}, {TDrawingType::tdLine, {}}};
  // The single initial drawing is not added in: a view on a move counts that move's drawings, and
  // the view below, before any move, counts the initial ones.
  EXPECT_EQ(f.view.GetDrawingCount(), 2);
  ViewFixture initial;
  initial.record.InitDrawing = {{TDrawingType::tdLine, {}}};
  EXPECT_EQ(initial.view.GetDrawingCount(), 1);
  // Without a record both queries answer with an empty value.
  f.view.pu = nullptr;
  EXPECT_EQ(f.view.GetDrawingCount(), 0);
  EXPECT_EQ(f.view.GetZhengjie(), "");
}

}  // namespace
}  // namespace qz
