// Which dropped stones a group alone encloses.
#include <gtest/gtest.h>

#include "judger/judge/enclosing_groups.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

// fed: the position; next: fed with the stones marked 'x' or 'o' in the diagram taken off;
// stones: the points marked by uppercase 'W' (white stones of the encloser).
struct Case {
  // Shown through SCOPED_TRACE, so a failed expectation in the loop names the position it came
  // from.
  const char* name;
  const char* diagram;
  bool enclosed;
};

// In the true cases every on-board neighbour of the dropped chain is a given white stone or part
// of the chain. A single neighbour of another kind, such as the O at (2,1) in the fourth case, is
// enough for false.
TEST(EnclosingGroups, DroppedChainEnclosedByTheGivenStones) {
  const Case cases[] = {
      {"a dropped stone inside the stones", "WWW.. / WxW.. / WWW.. / ..... / .....", true},
      {"a dropped chain of two inside the stones", "WWWW. / WxxW. / WWWW. / ..... / .....", true},
      {"a dropped stone at the edge, against the stones only", "xW... / W.... / ..... / ..... / .....", true},
      {"one neighbour is another white stone", "WWW.. / WxO.. / WWW.. / ..... / .....", false},
      {"one neighbour is a living black stone", "WWW.. / WxX.. / WWW.. / ..... / .....", false},
      {"nothing dropped", "WWW.. / WXW.. / WWW.. / ..... / .....", false},
      {"a dropped stone that touches no stone", "..... / .x... / ..... / ...W. / .....", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rows(c.diagram);
    // The one-line diagrams become newline-separated rows here. The indexing below relies on
    // DiagramRows leaving exactly one character per point, with no blanks.
    for (char& ch : rows) ch = ch == '/' ? '\n' : ch;
    const std::vector<std::string> lines = test::DiagramRows(rows);
    const int size = static_cast<int>(lines.size());
    TSqureBoard fed = MakeSqureBoard(size);
    TSqureBoard next = MakeSqureBoard(size);
    TPointSet stones;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const char ch = lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        // Case matters only for dropping and for the encloser: X and x are both 1, while W, O and
        // o all become 2.
        const std::uint8_t stone = (ch == 'X' || ch == 'x') ? 1 : (ch == '.' ? 0 : 2);
        fed[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = stone;
        // A dropped point is skipped, so next keeps the value MakeSqureBoard gave it while fed
        // still has the stone.
        if (ch != 'x' && ch != 'o') next[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = stone;
        if (ch == 'W') {
          // A point takes two entries, x first and then y.
          stones.push_back(static_cast<std::uint8_t>(x));
          stones.push_back(static_cast<std::uint8_t>(y));
        }
      }
    }
    EXPECT_EQ(DropsChainEnclosedBy(fed, next, stones), c.enclosed);
  }
}

}  // namespace
}  // namespace qz
