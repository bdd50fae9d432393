#pragma once
#include <filesystem>
#include <string>
#include <vector>

// PDF files read back with poppler's pdftotext, for tests of print jobs.
namespace qz::test {

struct PdfWord {
  std::string text;
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
};

struct PdfPage {
  double width = 0;  // points
  double height = 0;
  std::vector<PdfWord> words;
  std::string text;  // the page's words joined by blanks
};

// The pages of a PDF with their words (pdftotext -bbox); empty when it cannot be read.
[[nodiscard]] std::vector<PdfPage> ReadPdf(const std::filesystem::path& pdf);

// How many words of the page read exactly text and lie wholly on the page.
[[nodiscard]] int CountOnPage(const PdfPage& page, const std::string& text);

// True when the page's text holds text.
[[nodiscard]] bool Has(const PdfPage& page, const std::string& text);

// Output of a poppler tool on the file ("pdfinfo", "pdffonts").
[[nodiscard]] std::string PdfTool(const std::string& tool, const std::filesystem::path& pdf);

}  // namespace qz::test
