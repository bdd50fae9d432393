/*
 * Makes pictures and PDF printers for the tests, and reads printed PDF files back through the
 * command-line tools pdfinfo and pdftotext, which must be installed.
 */
#include "printer/tests/printer_test_support.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <stdexcept>

#include "record/print/tests/print_test_support.h"

namespace qz::test {

std::string WriteRedPicture(const TempFolder& folder, const std::string& name) {
  QImage red(40, 30, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels until it is filled.
  red.fill(Qt::red);
  const std::string path = (folder / name).string();
  // Throwing here stops the test at the cause, before a missing picture shows up as a wrong print.
  if (!red.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
  return path;
}

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  return printer;
}

int PdfPageCount(const std::string& path) {
  const std::string info = Run("pdfinfo '" + path + "' 2>/dev/null");
  const QRegularExpressionMatch match = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromStdString(info));
  // "Pages: 3" gives 3; output without that line gives -1, which no real count equals.
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::string PdfText(const std::string& path) { return Run("pdftotext -layout '" + path + "' - 2>/dev/null"); }

}  // namespace qz::test
