/*
 * Turns a printed PDF into pages, words and positions that tests can check. ReadPdf runs pdftotext
 * through Run, cuts its markup at the page tags and picks out the words with regular expressions.
 * CountOnPage and Has then query the resulting pages, while PdfTool hands back the raw output of
 * another command.
 */
#include "record/print/tests/print_pdf_reader.h"

#include <QRegularExpression>

#include "record/print/tests/print_test_support.h"

namespace qz::test {
namespace {

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::vector<PdfPage> ReadPdf(const std::filesystem::path& pdf) {
  const std::string html = Run("pdftotext -bbox " + Quote(pdf) + " - 2>/dev/null");
  static const QRegularExpression pageTag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression wordTag(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  // Empty output, as from an unreadable file, has no page tag, so the loop is not entered and the
  // result is empty.
  std::size_t pos = html.find("<page ");
  while (pos != std::string::npos) {
    const std::size_t next = html.find("<page ", pos + 1);
    // Cutting at the next page tag keeps a word from being credited to the wrong page.
    const QString chunk = QString::fromStdString(html.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    const QRegularExpressionMatch m = pageTag.match(chunk);
    if (m.hasMatch()) {
      PdfPage page{m.captured(1).toDouble(), m.captured(2).toDouble(), {}, ""};
      for (auto it = wordTag.globalMatch(chunk); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        const std::string text = w.captured(5).toStdString();
        page.words.push_back({text, w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                              w.captured(4).toDouble()});
        // The added blank lets Has find phrases that run over two words.
        page.text += text + " ";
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
