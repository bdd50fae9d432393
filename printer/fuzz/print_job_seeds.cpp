// print_job_seeds SEED_FOLDER: writes the seed inputs of the print_job fuzz target into
// SEED_FOLDER/print_job/: record jobs whose record texts the record text writer made, Base64-coded
// as qzPrinter's callers pass them (one in 76-column lines, as several arguments).
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/base64.h"
#include "platform/file_io.h"
#include "record/game/alias_qipu.h"

namespace {

std::string RecordJob(const std::string& recordText, int size, int totalSteps, int printTotal, int printStep) {
  return "1`" + recordText + "`" + std::to_string(size) + "`1`黑方`白方`第一届`2024-05-01`B+R`" +
         std::to_string(totalSteps) + "`" + std::to_string(printTotal) + "`" + std::to_string(printStep);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: print_job_seeds SEED_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "print_job";
  std::filesystem::create_directories(folder);
  qz::TAliasQipu record;
  record.LoadFromString("B[PD];W[DP]<C 评注/C><V B[QQ];W[DD];/V>;B[PP];W[WW];B[DD];W[QC];");
  const std::string text = record.GetSGFString();
  qz::ReplaceFile(folder / "one_page", qz::Base64Encode(RecordJob(text, 19, 6, -1, -1), qz::Base64Lines::Single));
  qz::ReplaceFile(folder / "fifty", qz::Base64Encode(RecordJob(text, 19, 6, 0, 6), qz::Base64Lines::Wrap76));
  qz::ReplaceFile(folder / "small_board", qz::Base64Encode(RecordJob("B[CC];W[GG];", 9, 2, 1, -1)));
  qz::ReplaceFile(folder / "other_mode", qz::Base64Encode("2`<html><body>page</body></html>"));
  return 0;
}
