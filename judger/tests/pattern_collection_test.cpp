// Pattern collections: which relatives they take and when DoTheScatter kills them.
#include <gtest/gtest.h>

#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_collection.h"
#include "judger/tests/judging_round.h"

namespace qz {
namespace {
using test::JudgedRound;
using test::NineLines;
using test::Square;

// Two lone white stones inside black's living ring: patterns 1 (the ring), 2 and 3 (the stones).
const std::string kRing = NineLines({"", ".XXXXXXX", ".XO...OX", ".X.....X", ".XXXXXXX"});

TEST(PatternCollection, RelativesShareANearPatternAndHaveNoEye) {
  // The judge owns the patterns and the collections keep raw pointers to them, so it has to stay
  // in scope for the whole test.
  auto judge = JudgedRound(kRing);
  // An assertion that stops the test, because the next lines index entries 0 to 2.
  ASSERT_EQ(judge->LoosePatterns.size(), 3u);
  TLoosePattern* ring = judge->LoosePatterns[0].get();
  TLoosePattern* left = judge->LoosePatterns[1].get();
  TLoosePattern* right = judge->LoosePatterns[2].get();
  TPatternCollection collection(left);
  EXPECT_EQ(collection.NearPatterns, TLoosePatternList{ring});
  // The index is its own first relative, so a new collection already holds one pattern.
  EXPECT_EQ(collection.RelativePatterns, TLoosePatternList{left});
  EXPECT_TRUE(collection.LargeBlock);  // the living ring has 18 stones
  EXPECT_FALSE(collection.CanSkip);
  EXPECT_FALSE(collection.DoTheScatter()) << "the index alone is no scatter";
  EXPECT_FALSE(collection.AddRelative(ring)) << "another colour";
  EXPECT_TRUE(collection.AddRelative(right));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
  // the one-element lists above need none.
  EXPECT_EQ(collection.RelativePatterns, (TLoosePatternList{left, right}));

  // An index with an eye takes nobody, and nobody with an eye is taken.
  TPatternCollection ofRing(ring);
  EXPECT_FALSE(ofRing.AddRelative(ring));
  // A null index is accepted: the collection then refuses every pattern offered here.
  EXPECT_FALSE(TPatternCollection(nullptr).AddRelative(right));
}

TEST(PatternCollection, ScatteredStonesInTheOpponentsSpaceDie) {
  auto judge = JudgedRound(kRing);
  TLoosePattern* left = judge->LoosePatterns[1].get();
  TLoosePattern* right = judge->LoosePatterns[2].get();
  TPatternCollection collection(left);
  ASSERT_TRUE(collection.AddRelative(right));
  // The call does more than answer: on true it has also set the status of each relative, the index
  // included.
  EXPECT_TRUE(collection.DoTheScatter());
  EXPECT_EQ(left->Live(), TLiveStatus::LSDead);
  EXPECT_EQ(right->Live(), TLiveStatus::LSDead);
}

TEST(PatternCollection, AnOwnColourPointInTheSpaceSavesThem) {
  auto judge = JudgedRound(kRing);
  TLoosePattern* left = judge->LoosePatterns[1].get();
  TLoosePattern* right = judge->LoosePatterns[2].get();
  // Row first, then column: row 2, column 4 is midway between the stones at columns 2 and 6. It is
  // set before the collection is built, so every later read sees it.
  judge->BigValue[2][4] = -50;  // white's influence between the stones, where their space reaches
  TPatternCollection collection(left);
  ASSERT_TRUE(collection.AddRelative(right));
  EXPECT_FALSE(collection.DoTheScatter());
  // A refused scatter leaves both statuses as they were, with no partial verdict.
  EXPECT_EQ(left->Live(), TLiveStatus::LSNotClear);
  EXPECT_EQ(right->Live(), TLiveStatus::LSNotClear);
}

TEST(PatternCollection, ALastRelativeWithoutLibertiesKillsNothing) {
  TLoosePattern index;
  index.SetColor(2);
  // This pattern belongs to no judge, so the callback supplies the influence square, filled with
  // the sign opposite to white's -50 above.
  index.OnGetBigBoard = [](TSqureSmallInt& b) { b = Square("50 50 50\n50 50 50\n50 50 50"); };
  TLoosePattern noLiberties;
  noLiberties.SetColor(2);
  TPatternCollection collection(&index);
  // Pushed directly, bypassing AddRelative and its conditions, which these bare patterns are not
  // set up to meet.
  collection.RelativePatterns.push_back(&noLiberties);
  EXPECT_FALSE(collection.DoTheScatter());
  EXPECT_FALSE(index.Judged());
  EXPECT_FALSE(noLiberties.Judged());
}

TEST(PatternCollection, TheScatterPassCollectsEachColoursWeakPatterns) {
  auto judge = test::JudgedRound(kRing);
  judge->CollectScatter();
  EXPECT_TRUE(judge->LastNotLiveB.empty());  // the ring lives
  // One collection, not two: the second stone joins the first one's collection instead of starting
  // its own.
  ASSERT_EQ(judge->LastNotLiveW.size(), 1u);
  EXPECT_EQ(judge->LastNotLiveW[0]->RelativePatterns,
            (TLoosePatternList{judge->LoosePatterns[1].get(), judge->LoosePatterns[2].get()}));
}

}  // namespace
}  // namespace qz
