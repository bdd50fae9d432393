// libFuzzer target over qzPrinter's job reading: the bytes are the command-line arguments (one a
// line), decoded from Base64 to the job text; a record job is cut into its fields, its record
// loaded and its print text made, read by the record printer and planned into pages, as the
// program does before it prints. Page jobs and job files are left out: they show a window or read
// a path. PrintJobError is the answer to a bad job and no finding. Run it with ./dev fuzz print_job.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printer/print_job.h"
#include "printer/print_job_error.h"
#include "printer/record_job.h"
#include "record/print/message_sink.h"
#include "record/print/print_qipu.h"
#include "record/tree/board_common.h"

namespace {

class SilentSink : public qz::MessageSink {
 public:
  void ShowMessage(const QString&) override {}
};

void PlanRecordJob(std::string text) {
  const qz::TRecordJob job = qz::ParseRecordJob(std::move(text));
  qz::TPrintQipu printer;
  printer.SetTotalStep(job.TotalSteps);
  printer.SetPrintTotal(std::to_string(job.PrintTotal));
  printer.SetPrintStep(job.PrintStep);
  printer.SetPrintCord(job.Coordinates == 1);
  printer.LoadQipu(std::string_view(qz::RecordPrintText(job, "place")));
  (void)printer.PlanPages();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentSink sink;
  qz::SetMessageSink(&sink);
  std::vector<std::string> arguments;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (std::size_t end = rest.find('\n'); !rest.empty(); end = rest.find('\n')) {
    arguments.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  try {
    std::string text = qz::DecodePrintJobText(arguments);
    if (qz::PrintJobModeOf(qz::CutToken(text, qz::kJobSeparator)) == qz::TPrintJobMode::Record)
      PlanRecordJob(std::move(text));
  } catch (const qz::PrintJobError&) {
  }
  return 0;
}
