#include "record/print/tests/print_pdf_reader.h"

#include <regex>

#include "record/print/tests/print_test_support.h"

namespace qz::test {
namespace {

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::vector<PdfPage> ReadPdf(const std::filesystem::path& pdf) {
  const std::string html = Run("pdftotext -bbox " + Quote(pdf) + " - 2>/dev/null");
  static const std::regex pageTag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const std::regex wordTag(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  std::size_t pos = html.find("<page ");
  while (pos != std::string::npos) {
    const std::size_t next = html.find("<page ", pos + 1);
    const auto from = html.begin() + static_cast<std::ptrdiff_t>(pos);
    const auto to = next == std::string::npos ? html.end() : html.begin() + static_cast<std::ptrdiff_t>(next);
    std::smatch m;
    if (std::regex_search(from, to, m, pageTag)) {
      PdfPage page{std::stod(m[1]), std::stod(m[2]), {}, ""};
      for (auto it = std::sregex_iterator(from, to, wordTag); it != std::sregex_iterator(); ++it) {
        const std::smatch& w = *it;
        page.words.push_back({w[5], std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), std::stod(w[4])});
        page.text += std::string(w[5]) + " ";
      }
      pages.push_back(std::move(page));
    }
    pos = next;
  }
  return pages;
}

int CountOnPage(const PdfPage& page, const std::string& text) {
  int n = 0;
  for (const PdfWord& w : page.words) {
    n += w.text == text && w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height;
  }
  return n;
}

bool Has(const PdfPage& page, const std::string& text) { return page.text.find(text) != std::string::npos; }

std::string PdfTool(const std::string& tool, const std::filesystem::path& pdf) {
  return Run(tool + " " + Quote(pdf) + " 2>/dev/null");
}

}  // namespace qz::test
