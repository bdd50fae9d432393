#pragma once
#include <QString>
#include <memory>

class QPrinter;

// Where a print job goes: the layer between the record printer and the platform's print dialog,
// so that a job can be sent to a PDF file instead (a setting; the tests use it).
namespace qz {

enum class TTargetAnswer {
  Ready,        // the printer is set up; print
  Cancelled,    // the user declined; print nothing, say nothing
  Unavailable,  // no way to print here; the target has told the user why
};

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // Sets up printer for one job (asking the user where that is the way), before the job starts.
  [[nodiscard]] virtual TTargetAnswer Prepare(QPrinter& printer) = 0;
};

// Writes the job to a PDF file on A4 paper, without asking.
class PdfPrintTarget final : public PrintTarget {
 public:
  explicit PdfPrintTarget(QString path) : path_(std::move(path)) {}
  [[nodiscard]] TTargetAnswer Prepare(QPrinter& printer) override;

 private:
  QString path_;
};

// Shows the platform's print dialog; needs a running QApplication, and tells the user through
// the message sink when there is none.
class DialogPrintTarget final : public PrintTarget {
 public:
  [[nodiscard]] TTargetAnswer Prepare(QPrinter& printer) override;
};

// The PDF target when QZ_PRINT_PDF names a file, else the print dialog.
[[nodiscard]] std::unique_ptr<PrintTarget> DefaultPrintTarget();

}  // namespace qz
