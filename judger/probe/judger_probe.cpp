// judger_probe [--fill] [--round | --json | --passes] [FILE]: reads a position diagram (from
// FILE, or standard input without one or for "-") and prints its dragons, valued areas with their eye
// status, dragon clusters and loose patterns as stable text. Diagram: one row a line, 'X' black,
// 'O' white, '.' empty, '+' and '-' empty points of black's and white's influence; '.' points of
// a region bordered by one colour only count for it.
//   --fill   the influence square is the judging board's own, computed from the stones (the
//            diagram's '+' and '-' marks are then plain empty points)
//   --round  adds the judging round: verdicts, groups, twines, live list, counts, the influence
//            square and the territory and area boards
//   --json   prints only the round, as one JSON object
//   --passes adds the verdict passes run once each on the round's analysis, with the verdicts
//            each one changed
// A diagram that cannot be read gets its error on stderr and exit status 1; bad usage 2.
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "judger/probe/probe_passes.h"
#include "judger/probe/probe_report.h"
#include "judger/probe/probe_round.h"
#include "platform/file_io.h"
#include "platform/program_help.h"

namespace {

constexpr const char* kUsage =
    "usage: judger_probe [--fill] [--round | --json | --passes] [FILE]\n"
    "Reads a position drawn as text (from FILE, or standard input without one or for \"-\"): one row\n"
    "a line, X black, O white, . empty, + and - empty points of black's and white's influence.\n"
    "Prints its dragons, valued areas with their eye status, dragon clusters and loose patterns.\n"
    "  --fill    the influence square is the judging board's own, computed from the stones\n"
    "  --round   adds the judging round: verdicts, groups, twines, live list, counts and boards\n"
    "  --json    prints only the round, as one JSON object\n"
    "  --passes  adds the verdict passes run once each, with the verdicts each one changed\n";

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  bool fill = false;
  bool round = false;
  bool json = false;
  bool passes = false;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--fill") {
      fill = true;
    } else if (arg == "--round") {
      round = true;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--passes") {
      passes = true;
    } else if ((arg.starts_with("-") && arg != "-") || file != nullptr) {
      file = nullptr;
      argc = -1;
      break;
    } else {
      file = argv[i];
    }
  }
  if (argc < 0 || (round + json + passes) > 1) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    std::string text;
    if (file != nullptr && std::string_view(file) != "-") {
      text = qz::ReadWholeFile(file);
    } else {
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const auto position = qz::ReadAnalysisDiagram(text);
    if (fill) position->FillInfluence();
    if (json) {
      std::cout << qz::RoundJson(*position);
      return 0;
    }
    std::cout << qz::DescribeAnalysis(*position);
    if (round) std::cout << qz::DescribeRound(*position);
    if (passes) std::cout << qz::DescribePasses(*position);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "judger_probe: " << e.what() << '\n';
    return 1;
  }
}
