// judger_golden_table DATA_DIR: prints the judgement line of every finished game below DATA_DIR
// (see golden_games.h), the table judger/tests/golden/judgements.tsv holds.
#include <iostream>

#include "judger/tests/golden/golden_games.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: judger_golden_table DATA_DIR\n";
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  if (!std::filesystem::is_directory(root)) {
    std::cerr << "judger_golden_table: no folder " << root << '\n';
    return 1;
  }
  for (const auto& game : qz::test::FinishedGames(root)) std::cout << qz::test::JudgementLine(root, game) << '\n';
  return 0;
}
