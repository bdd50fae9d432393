// judger_probe [FILE]: reads a position diagram (from FILE, or standard input without one or for
// "-") and prints its dragons, valued areas with their eye status, and dragon clusters as stable
// text. Diagram: one row a line, 'X' black, 'O' white, '.' empty, '+' and '-' empty points of
// black's and white's influence; '.' points of a region bordered by one colour only count for it.
// A diagram that cannot be read gets its error on stderr and exit status 1; bad usage 2.
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "judger/probe/probe_report.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("-") && std::string_view(argv[1]) != "-")) {
    std::cerr << "usage: judger_probe [FILE]\n";
    return 2;
  }
  try {
    std::string text;
    if (argc == 2 && std::string_view(argv[1]) != "-") {
      text = qz::ReadWholeFile(argv[1]);
    } else {
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const auto position = qz::ReadAnalysisDiagram(text);
    std::cout << qz::DescribeAnalysis(*position);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "judger_probe: " << e.what() << '\n';
    return 1;
  }
}
