// Whole games the judge once got wrong, judged as the library judges move triplets
// (DoAJudgeWithoutAI's pipeline), each with what its result must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "judger/judge/judge_pipelines.h"
#include "judger/judge/judged_game.h"
#include "judger/judge/move_intake.h"
#include "platform/tests/shared_data.h"
#include "record/sgf/sgf_import.h"

namespace qz {
namespace {

TJudgedGame Judge(const std::string& triplets, int size) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(triplets.data());
  const TPipelineResult result = JudgeMovesOnly(MoveTripletsToRecordText(std::span(bytes, triplets.size())), size);
  return ReadJudgedGame(result.Record, triplets, size);
}

bool Dead(const TJudgedGame& game, const std::string& point) {
  return std::find(game.Dead.begin(), game.Dead.end(), point) != game.Dead.end();
}

// 19 x 19: white's ring F15-L15 ... F11-J10 encloses black's H13, H12, H11 and G11 (one liberty,
// G13). The ring lives by capturing them, so the four die; on the position without them the
// ring, judged afresh, finds one eye only (its space is open to black's E13). The ring lives, and
// the dead stones are the fifteen that GNU Go and a hand-marked reference give.
constexpr const char* kRingAndInside =
    "WJABKABLABOABPAWQAWSAWKBBLBBMBBOBWPBWFCWGCWHCWJCWKCWLCBMCBOCWPCWQCWRCWSCWBDWCDWDDWEDBFDBGDBHDBJDBKDBLDBMDBPDBQDBRDWSDWTDWAEWCEBDEBEEWFEBGEBHEWKEWLEBMEWNEBREBSEWTEWAFWBFBCFBDFWFFWGFWHFWJFWKFBLFBMFWNFWRFWSFBTFBAGBBGBCGBEGBHGWJGBKGBNGBOGBQGBTGBAHBEHWFHWGHBHHWJHBKHBLHBMHWNHWOHBPHBSHWAJBBJBCJBEJWFJBGJBHJWJJBKJWLJWMJWNJWPJBQJBRJBSJBTJWAKWBKWCKBDKBEKBFKWGKWHKWJKWKKBLKBMKWNKWOKWPKWQKWRKBSKWTKWDLWELBFLBGLBHLBKLBMLWNLBOLWPLBQLWRLWSLWTLWAMWBMWEMWFMWGMBHMBJMBKMBLMBMMBNMBOMWPMBQMWRMWCNWENWGNWHNBJNWKNWLNWMNWNNWONBPNBQNWRNWCOWEOWFOBGOWHOBJOBKOWLOWNOWOOWPOBQOWROWSOWBPWCPWFPBGPBHPWJPWKPWLPWMPWNPWOPBPPBQPBRPWSPWTPWAQBBQBCQWDQWEQBFQBGQWHQWJQWKQWLQWNQBOQBSQWTQBBRWCRWERBFRBGRBHRWJRBKRWLRWMRBNRBORWPRBQRBSRWTRWASWBSBCSBDSWESBFSBHSWJSBKSBLSBMSBQSBSSBTSBBTWETBFTBGTBJTBLT";

struct Reproducer {
  const char* name;
  std::string moves;
  int size;
  std::function<void(const TJudgedGame&)> check;
};

TEST(JudgeReproducers, ResultsThatMustHold) {
  const Reproducer cases[] = {
      {"a ring that lives by capturing the stones it encloses stays alive", kRingAndInside, 19,
       [](const TJudgedGame& game) {
         std::vector<std::string> dead = game.Dead;
         std::sort(dead.begin(), dead.end());
         EXPECT_EQ(dead, (std::vector<std::string>{"B1", "B3", "B4", "C2", "C4", "D2", "G11", "H11", "H12", "H13",
                                                   "N14", "N15", "P3", "R14", "S14"}));
       }},
  };
  for (const Reproducer& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Judge(c.moves, c.size));
  }
}

// A finished 19 x 19 game whose white group at J19 lives in seki with black's group below it
// (one eye each and one shared liberty that neither side can fill): the group stays, and the
// counts give the recorded result W+7.5 (komi 7.5) as GNU Go's count does.
TEST(JudgeReproducers, SekiGroupStays) {
  const auto data = test::FindSharedData("judge/seki-white-group-j19.sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const SgfImportResult imported = ImportSgfFile(data.path.string());
  ASSERT_TRUE(imported.error.empty()) << imported.error;
  const TJudgedGame game = Judge(RecordTextTriplets(imported.recordText), imported.boardSize);
  for (const char* point : {"J19", "K19", "N19", "L17", "O15", "M14"}) EXPECT_FALSE(Dead(game, point)) << point;
  EXPECT_EQ(game.Dead.size(), 18U);
  EXPECT_EQ(game.White + 7.5 - game.Black, 7.5);
}

}  // namespace
}  // namespace qz
