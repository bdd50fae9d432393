#pragma once
// The judgements of the finished games of the shared data, one line a game, as the library
// gives them through DoAJudgeWithoutAI: the file's path below the data folder, black's and
// white's counts and the dead stones. The table of these lines (judgements.tsv, written by
// judger_golden_table) keeps every result fixed while the judge's code changes.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge/judge_pipelines.h"
#include "judger/judge/judged_game.h"
#include "judger/judge/move_intake.h"
#include "record/sgf/sgf_import.h"

namespace qz::test {

struct GoldenGame {
  std::filesystem::path file;
  std::string triplets;  // the main line's setup stones and moves as the library takes them
  int size = 0;
};

// Whether a game is finished: its result is a count ("B+3.5", "W+12") or its main line ends in
// two passes.
inline bool FinishedGame(const std::string& sgfText, const std::string& triplets) {
  const auto isPass = [&](std::size_t from) { return triplets.compare(from + 1, 2, "WW") == 0; };
  const bool passes = triplets.size() >= 6 && isPass(triplets.size() - 3) && isPass(triplets.size() - 6);
  for (std::size_t at = sgfText.find("RE["); at != std::string::npos; at = sgfText.find("RE[", at + 1)) {
    const std::string_view result = std::string_view(sgfText).substr(at + 3, 3);
    if (result.size() == 3 && (result[0] == 'B' || result[0] == 'W') && result[1] == '+' &&
        std::isdigit(static_cast<unsigned char>(result[2])) != 0)
      return true;
  }
  return passes;
}

// The finished games of 3 to 19 lines among the SGF files below root, in path order; files
// that do not import are no games.
inline std::vector<GoldenGame> FinishedGames(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".sgf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<GoldenGame> games;
  for (const auto& file : files) {
    const SgfImportResult imported = ImportSgfFile(file.string());
    if (!imported.error.empty() || !JudgedBoardSize(imported.boardSize)) continue;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GoldenGame game{file, RecordTextTriplets(imported.recordText), imported.boardSize};
    if (FinishedGame(text, game.triplets)) games.push_back(std::move(game));
  }
  return games;
}

// The table line of a game: path below root, tab, "black N white M", tab, the dead stones.
inline std::string JudgementLine(const std::filesystem::path& root, const GoldenGame& game) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(game.triplets.data());
  const TPipelineResult result =
      JudgeMovesOnly(MoveTripletsToRecordText(std::span(bytes, game.triplets.size())), game.size);
  const TJudgedGame judged = ReadJudgedGame(result.Record, game.triplets, game.size);
  std::string line = std::filesystem::relative(game.file, root).generic_string() + "\tblack " +
                     std::to_string(judged.Black) + " white " + std::to_string(judged.White) + "\t";
  for (std::size_t i = 0; i < judged.Dead.size(); ++i) line += (i ? " " : "") + judged.Dead[i];
  return line;
}

}  // namespace qz::test
