// Every finished game of the shared data judges as the table judgements.tsv records it: the
// same dead stones and the same counts. A change of the judge that moves any result shows here
// with the games it moved. Rewrite the table only for a deliberate change of verdict:
//   build/judger/judger_golden_table ../shared/data > judger/tests/golden/judgements.tsv
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "judger/tests/golden/golden_games.h"
#include "platform/tests/shared_data.h"

namespace qz {
namespace {

std::map<std::string, std::string> TableLines() {
  std::map<std::string, std::string> lines;
  std::ifstream in(QZ_GOLDEN_TABLE);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines[line.substr(0, line.find('\t'))] = line;
  return lines;
}

TEST(GoldenJudgements, EveryFinishedSharedGameJudgesAsRecorded) {
  const auto data = test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const std::filesystem::path root = data.path.parent_path();
  const std::map<std::string, std::string> table = TableLines();
  ASSERT_FALSE(table.empty()) << "no table at " << QZ_GOLDEN_TABLE;
  std::map<std::string, std::string> judged;
  for (const auto& game : test::FinishedGames(root)) {
    const std::string line = test::JudgementLine(root, game);
    judged[line.substr(0, line.find('\t'))] = line;
  }
  for (const auto& [name, line] : table) {
    const auto found = judged.find(name);
    if (found == judged.end()) ADD_FAILURE() << "recorded game no longer found: " << name;
    else EXPECT_EQ(found->second, line) << "(judged, then recorded)";
  }
  for (const auto& [name, line] : judged)
    if (!table.contains(name)) ADD_FAILURE() << "finished game missing from the table: " << line;
}

}  // namespace
}  // namespace qz
