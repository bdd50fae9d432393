#pragma once
#include <QString>
#include <cstdlib>
#include <memory>
#include <string>

#include "printer/print_job_error.h"
#include "record/testing/qipu_test_support.h"

class QPrinter;

namespace qz::test {

// The example record job: a record text and its ten fields.
inline const std::string kExampleJob = "W[AA];B[BB];`19`1`black`white`1a`2021-03-26 16:00:54`和棋`2`-1`-1";

// Sets QZ_PRINT_PDF for the life of the object: print jobs go to that PDF file.
class PdfSetting {
 public:
  explicit PdfSetting(const std::string& path) { setenv("QZ_PRINT_PDF", path.c_str(), 1); }
  ~PdfSetting() { unsetenv("QZ_PRINT_PDF"); }
  PdfSetting(const PdfSetting&) = delete;
  PdfSetting& operator=(const PdfSetting&) = delete;
};

// The message of the PrintJobError that run raises, or "(no error)".
template <typename Run>
std::string JobErrorOf(Run run) {
  try {
    run();
  } catch (const PrintJobError& error) {
    return error.what();
  }
  return "(no error)";
}

// Writes a red 40 x 30 PNG picture file into folder and returns its path.
[[nodiscard]] std::string WriteRedPicture(const TempFolder& folder, const std::string& name);

// A printer that writes a PDF file at path.
[[nodiscard]] std::unique_ptr<QPrinter> PdfPrinter(const std::string& path);

// The page count pdfinfo reports for a PDF file; -1 when it cannot read it.
[[nodiscard]] int PdfPageCount(const std::string& path);

// The text of a PDF file (pdftotext, page breaks as form feeds).
[[nodiscard]] std::string PdfText(const std::string& path);

}  // namespace qz::test
