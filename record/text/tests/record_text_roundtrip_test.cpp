/*
 * Checks that the writer and the reader are inverses on generated input. For each seed a random
 * tree is built, written with SGFStr, read into a fresh set, and the dumps of both trees are
 * compared. Drawings travel beside the text in one shared buffer, which is filled while the text
 * is written, so writing has to come before reading. After the comparison the test checks which
 * line and node the reader leaves current.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;

// Builds random move trees through the tree's own adding operations: every tag filled at
// random, free texts full of brackets, closing markers and separators, variations three levels
// deep, passes, handicap nodes and drawings stored through the owner's buffer.
class RandomTree {
 public:
  RandomTree(unsigned seed, std::string& buffer) : rng_(seed), buffer_(buffer) {}

  void FillTopLevel(TSubSteps& set) {
    std::vector<TListType> kinds;
    if (Chance(4)) kinds.push_back(TListType::tlMain);
    if (Chance(2)) kinds.push_back(TListType::tlMainSolve);
    for (int i = Between(0, 2); i > 0; --i) kinds.push_back(TListType::tlRef);
    if (Chance(5)) kinds.push_back(TListType::tlError);
    if (kinds.empty()) kinds.push_back(TListType::tlMain);
    std::shuffle(kinds.begin(), kinds.end(), rng_);
    for (TListType kind : kinds) {
      TSteps& line = set.AddItem();
      line.selfType = kind;
      Extend(line, 0);
    }
  }

 private:
  static constexpr int kMaxDepth = 3;

  // The argument counts quarters: Chance(1) holds for one draw in four, and 4 or more is certain.
  bool Chance(int inFour) { return Between(0, 3) < inFour; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  char Letter() { return BoardIndexToLetter(Between(1, 21))[0]; }
  std::string Point() { return {Letter(), Letter()}; }

  std::string FreeText() {
    static const char* const kPieces[] = {"好棋", "a", " ", "<", ">", "/C>", "/P>", "/V>", "<V ", ";",
                                          "]",   "[", "\r\n", "<b>", "x/", "＜", "<C ", "/M>", "<R"};
    std::string text;
    for (int i = Between(1, 5); i > 0; --i) text += kPieces[Between(0, std::size(kPieces) - 1)];
    return text;
  }

  std::string Id() { return std::to_string(Between(0, 300)); }

  void Decorate(TStepNode& node) {
    // The init-capture binds to the caller's string, not to this object, so the callback still
    // works once the temporary RandomTree is gone. The buffer itself must outlive every use of the
    // nodes.
    node.OnRequest = [&buffer = buffer_](const TStepNode& n) { return AppendDrawingBlock(buffer, n.DrawingData); };
    if (Chance(2)) node.Comment = FreeText();
    if (Chance(1)) node.chosenPointStr = Point() + Point();
    if (Chance(2))
      for (int i = Between(1, 3); i > 0; --i) node.GraphStr += std::string(1, "012345az"[Between(0, 7)]) + Point();
    if (Chance(1)) {
      node.AudioStr = Id();
      if (Chance(2)) node.AudioLen = "12." + Id();
    }
    if (Chance(1)) node.EmotionStr = Id();
    // Written as a P tag, just like xuanzeStr, and the reader puts both into the choice text, so
    // this field does not come back as itself.
    if (Chance(1)) node.AIStepStr = Id();
    if (Chance(1)) node.AIANStr = Id();
    if (Chance(1)) node.NodeEnd = static_cast<TNodeEndType>(Between(1, 3));
    if (Chance(1)) node.xuanzeStr = FreeText();
    if (Chance(1)) {
      for (int i = Between(1, 3); i > 0; --i) {
        TDrawPoint& drawing = node.DrawingData.emplace_back();
        drawing.DrawMethod = static_cast<TDrawingType>(Between(0, 4));
        // Zero points is a valid draw. Dividing by 7 and 3 gives fractions that a rounded decimal
        // form would not preserve.
        for (int p = Between(0, 6); p > 0; --p)
          drawing.Data.push_back({Between(-100, 1000) / 7.0f, Between(-100, 1000) / 3.0f});
      }
    }
    node.Tag = 100;  // neither written nor read
  }

  // Adds a random move after the line's current node.
  TStepNode* AddMove(TSteps& line, TStepNode* after) {
    const std::uint8_t color = static_cast<std::uint8_t>(Between(1, 2));
    const int kind = Between(0, 9);
    std::uint8_t x = static_cast<std::uint8_t>(Between(1, 21));
    std::uint8_t y = static_cast<std::uint8_t>(Between(1, 21));
    if (kind == 0) {
      x = 0;
      y = kPassRow;
    } else if (kind == 1) {
      // The count stops at 9 because the reader keeps only the first digit: Z12 would come back as
      // 1.
      x = static_cast<std::uint8_t>(Between(1, 9));
      y = kHandicapRow;
    }
    TStepNode* node = line.AddStep(x, y, color, after);
    if (y <= kLastPointRow && Chance(1))
      for (int i = Between(1, 3); i > 0; --i) node->AddShapeStr((Chance(2) ? "B" : "W") + Point());
    Decorate(*node);
    return node;
  }

  void Extend(TSteps& line, int depth) {
    for (int i = Between(1, 6); i > 0; --i) AddMove(line, line.CurrentNode());
    if (depth == kMaxDepth) return;
    // The last node is left out of the branching: a move added after a node without a successor
    // continues the line instead of opening a variation.
    TStepNode* last = line.LastNode();
    for (TStepNode* node = line.HeadNode(); node != last; node = node->nextNode()) {
      if (!Chance(1)) continue;
      for (int v = Between(1, 2); v > 0; --v) {
        line.SetCurrentNode(node);
        TStepNode* head = AddMove(line, node);  // opens a new variation line
        // The new line already holds its head, so it ends up with 2 to 7 moves. Lines at depth 3
        // return before branching, which ends the recursion.
        Extend(*head->parent(), depth + 1);
      }
    }
    // Branching moved the current node, so it is put back at the end.
    line.SetCurrentNode(last);
  }

  std::mt19937 rng_;
  std::string& buffer_;
};

TEST(RecordTextRoundTrip, RandomTreesReadBackAsWritten) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::string buffer;
    TSubSteps written;
    RandomTree(seed, buffer).FillTopLevel(written);
    const std::string text = SGFStr(written);

    TSubSteps read;
    const TTextReading reading = ReadSetText(read, text, buffer);
    // The message is evaluated only if the expectation fails, which is when cut holds a value.
    EXPECT_FALSE(reading.cut) << "seed " << seed << ": " << reading.cut->message;
    TStepNode* last = reading.last;
    ASSERT_EQ(Dump(read), Dump(written, {.afterRoundTrip = true})) << "seed " << seed << "\n" << text;

    // Each line's current node is its last node, each variation set's current line its last
    // line; at the top the main line (or else the first line) is current.
    TSteps* current = read.CurrentSub();
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->selfType == TListType::tlMain || current == read.Item(0)) << seed;
    EXPECT_EQ(last, current->LastNode()) << seed;
  }
}

}  // namespace
}  // namespace qz
