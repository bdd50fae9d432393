// libFuzzer target over the judger probe's diagram reader: the bytes are read as a position
// diagram and, when they make one, its dragons, valued areas, eye status and clusters are built
// and described, as judger_probe does. JudgeError is the answer to a diagram that cannot be read
// and no finding. Run it with ./dev fuzz judger_probe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "judger/judge_error.h"
#include "judger/probe/analysis_position.h"
#include "judger/probe/probe_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto position = qz::ReadAnalysisDiagram(text);
    (void)qz::DescribeAnalysis(*position);
  } catch (const qz::JudgeError&) {
  }
  return 0;
}
