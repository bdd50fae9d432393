// Positions set up from path texts (DrawOutThings and its memo), the play-back layers drawn
// instead of the node's marks and drawings, and the move numbers dropped when none are shown.
#include <gtest/gtest.h>

#include <QPainter>

#include "boardview/frames/frame_record.h"
#include "boardview/tests/render_fixture.h"

namespace qz {
namespace {

using test::Holds;
using test::kPureBlue;
using test::Near;
using test::RenderFixture;

const QColor kGreyOverWood(164, 144, 114);

// A view whose repaint requests are counted and whose messages are kept.
struct PathFixture : RenderFixture {
  PathFixture() : RenderFixture(9) {
    renderer.onRepaint = [this] { ++repaints; };
    view.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  // The stones of the rules board row by row ('.', 'X' black, 'O' white).
  [[nodiscard]] std::string Stones() const {
    std::string text;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) text += ".XO"[std::min<int>(view.RulesBoard().At(c, r), 2)];
    return text;
  }
  [[nodiscard]] static std::string With(std::initializer_list<std::pair<int, char>> stones) {
    std::string text(81, '.');
    for (auto [at, stone] : stones) text[static_cast<std::size_t>(at)] = stone;
    return text;
  }
  int repaints = 0;
  std::vector<std::string> messages;
};

// 0-based index of the 1-based point (c, r) in PathFixture::Stones.
constexpr int At(int c, int r) { return (r - 1) * 9 + (c - 1); }

TEST(PathPositions, TheFirstCallSetsUpAndTheSecondDraws) {
  PathFixture f;
  f.view.currentGs = " 4EE ";
  QImage canvas = f.Render();
  {
    QPainter painter(&canvas);
    f.renderer.DrawOutThings("B[CC];<T 0DD/T>W[DD];", painter);
  }
  EXPECT_EQ(f.Stones(), PathFixture::With({{At(3, 3), 'X'}, {At(4, 4), 'O'}}));
  EXPECT_EQ(f.view.OldPuStr, "B[CC];W[DD];");
  EXPECT_EQ(f.repaints, 1);
  EXPECT_FALSE(Holds(canvas, f.CellBox(5, 5), kPureBlue, 80));
  {
    QPainter painter(&canvas);
    f.renderer.DrawOutThings("B[CC];W[DD];", painter);
  }
  EXPECT_EQ(f.repaints, 1);  // nothing set up again
  EXPECT_TRUE(Near(canvas.pixelColor(f.Centre(5, 5, 3, 3)), kPureBlue, 80));
  EXPECT_TRUE(f.messages.empty());
}

TEST(PathPositions, TextsThatChangeNothingOrClear) {
  PathFixture f;
  QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  f.renderer.DrawOutThings("B[CC];", painter);
  const std::string one = f.Stones();
  // Moves before a late "{" that are not whole move texts: nothing happens.
  f.renderer.DrawOutThings("B[CC]X;{W[DD];}", painter);
  EXPECT_EQ(f.Stones(), one);
  EXPECT_EQ(f.view.OldPuStr, "B[CC];");
  // An empty text empties the board once; the next one draws only.
  f.renderer.DrawOutThings("  ", painter);
  EXPECT_EQ(f.Stones(), std::string(81, '.'));
  EXPECT_EQ(f.view.OldPuStr, "");
  const int repaints = f.repaints;
  f.renderer.DrawOutThings("", painter);
  EXPECT_EQ(f.repaints, repaints);
}

TEST(PathPositions, NumberedMovesAndTheHostsNumberingKept) {
  PathFixture f;
  f.view.CountStart = 3;
  QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  for (const char* text : {"B[CC];{W[DD];B[EE];}", "{B[CC];W[DD];B[EE];}"}) {
    f.view.SetUpFromPathText("");
    f.view.SetUpFromPathText(text);
    EXPECT_EQ(f.view.OldPuStr, "B[CC];W[DD];B[EE];") << text;
    EXPECT_EQ(f.view.RulesBoard().At(4, 4), 1) << text;
    EXPECT_FALSE(f.view.WriteCount()) << text;
    EXPECT_EQ(f.view.CountStart, 3) << text;
  }
  // The last text numbered all three moves; the first only its two after the "{".
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 3), 1);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(5, 5), 3);
}

TEST(PathPositions, ALongerTextExtendsOnlyTheBoardItSetUp) {
  PathFixture f;
  f.view.SetUpFromPathText("B[CC];");
  f.view.SetUpFromPathText("B[CC];W[DD];");
  EXPECT_EQ(f.Stones(), PathFixture::With({{At(3, 3), 'X'}, {At(4, 4), 'O'}}));
  // The host showed another position in between: the whole text is played again.
  f.view.LoadFromString("B[GG];");
  f.view.SetUpFromPathText("B[CC];W[DD];B[EE];");
  EXPECT_EQ(f.Stones(), PathFixture::With({{At(3, 3), 'X'}, {At(4, 4), 'O'}, {At(5, 5), 'X'}}));
}

TEST(PathPositions, TheMemoHoldsThePositionOfTheFirstText) {
  PathFixture f;
  f.view.SetUpFromPathText("B[CC];W[DD];");
  ASSERT_EQ(f.view.AllImages.size(), 1u);
  f.view.SetUpFromPathText("B[EE];");
  EXPECT_EQ(f.view.AllImages.size(), 1u);
  EXPECT_EQ(f.view.PositionMemo("B[EE];"), nullptr);
  EXPECT_EQ(f.Stones(), PathFixture::With({{At(5, 5), 'X'}}));
  ASSERT_NE(f.view.PositionMemo("B[CC];W[DD];"), nullptr);
  EXPECT_EQ(f.Stones(), PathFixture::With({{At(3, 3), 'X'}, {At(4, 4), 'O'}}));
  // Never laid on a board of another size.
  f.view.SetBoardSize(13);
  EXPECT_EQ(f.view.PositionMemo("B[CC];W[DD];"), nullptr);
}

// Play-back draws the played marks and the frame's drawing blocks instead of the node's.
TEST(PlayBack, PlayedMarksAndDrawingsReplaceTheNodes) {
  RenderFixture f(9);
  f.view.LoadFromString("B[AA];");
  f.record.CurrentStepNode()->SetGraph("4FF");
  frames::FrameRecord frame;
  frame.drawings = {{TDrawingType::tdRectangle, {{0.5f, 0.5f}, {0.6f, 0.6f}}}};
  // The frame's bytes from its drawing block on: after the 95-byte board and the last move.
  const std::string blocks = frames::WriteFrame(frame).substr(97);
  f.view.oldPoints = blocks;
  f.view.currentGs = "4CC";
  const QPoint inRectangle(225, 225);

  QImage image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(6, 6, 3, 3)), kPureBlue, 80));
  EXPECT_FALSE(Near(image.pixelColor(inRectangle), kGreyOverWood, 25));
  f.view.isPlaying = true;
  image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 3, 3)), kPureBlue, 80));
  EXPECT_FALSE(Near(image.pixelColor(f.Centre(6, 6, 3, 3)), kPureBlue, 80));
  EXPECT_TRUE(Near(image.pixelColor(inRectangle), kGreyOverWood, 25));
  // A damaged stream draws no drawing at all; the marks still show.
  // An empty drawing block (its count alone), then the points block of one 21-byte entry.
  const std::size_t drawingBlocksEnd = 4 + 4 + 21;
  ASSERT_NO_THROW((void)frames::ReadDrawingBlocks(std::string_view(blocks).substr(0, drawingBlocksEnd)));
  for (std::size_t cut : {std::size_t{3}, drawingBlocksEnd - 1}) {
    f.view.oldPoints = blocks.substr(0, cut);
    image = f.Render();
    EXPECT_FALSE(Near(image.pixelColor(inRectangle), kGreyOverWood, 25)) << cut;
    EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3, 3, 3)), kPureBlue, 80)) << cut;
  }
}

TEST(PlayBack, DrawingBlocksAreReadWithTheirLengthsChecked) {
  frames::FrameRecord frame;
  frame.drawing = {TDrawingType::tdLine, {{0.1f, 0.2f}, {0.3f, 0.4f}}};
  frame.drawings = {{TDrawingType::tdFree, {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.1f}}}};
  const std::string blocks = frames::WriteFrame(frame).substr(97);
  const frames::FrameDrawingBlocks read = frames::ReadDrawingBlocks(blocks);
  EXPECT_EQ(read.drawing, frame.drawing);
  EXPECT_EQ(read.drawings, frame.drawings);
  const std::size_t both = 4 + 17 + 4 + 5 + 24;
  for (std::size_t cut = 0; cut < both; ++cut)
    EXPECT_THROW((void)frames::ReadDrawingBlocks(std::string_view(blocks).substr(0, cut)), frames::FrameError) << cut;
}

// Rendering with no numbers shown drops the move numbers, so numbers shown later are never stale.
TEST(PlayBack, MoveNumbersAreDroppedOnlyWhenNoneAreShown) {
  struct Case {
    bool writeCount;
    std::uint8_t writeCountType;
    bool trialNumbers;
    bool kept;
  };
  for (const Case c : {Case{false, 0, false, false}, Case{true, 0, false, true}, Case{false, 2, false, true},
                       Case{false, 0, true, true}}) {
    RenderFixture f(9);
    f.view.LoadFromString("B[CC];W[DD];");
    f.view.SetWriteCount(true);
    ASSERT_EQ(f.view.NumericBoard().NumberAt(4, 4), 2);
    f.view.SetWriteCount(c.writeCount);
    f.view.SetWriteCountType(c.writeCountType);
    f.view.SetWriteNewMode(c.trialNumbers);
    (void)f.Render();
    EXPECT_EQ(f.view.NumericBoard().NumberAt(4, 4) != 0, c.kept)
        << c.writeCount << " " << int(c.writeCountType) << " " << c.trialNumbers;
  }
}

}  // namespace
}  // namespace qz
