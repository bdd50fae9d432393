#pragma once
#include <QString>
#include <memory>
#include <string>

class QPrinter;

namespace qz::test {

// What a command line writes to standard output; empty when it cannot be run.
[[nodiscard]] std::string CommandOutput(const std::string& command);

// A printer that writes a PDF file at path.
[[nodiscard]] std::unique_ptr<QPrinter> PdfPrinter(const std::string& path);

// The page count pdfinfo reports for a PDF file; -1 when it cannot read it.
[[nodiscard]] int PdfPageCount(const std::string& path);

// The text of a PDF file (pdftotext, page breaks as form feeds).
[[nodiscard]] std::string PdfText(const std::string& path);

}  // namespace qz::test
