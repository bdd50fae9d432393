#include "printer/tests/printer_test_support.h"

#include <QPrinter>
#include <array>
#include <cstdio>
#include <regex>

namespace qz::test {

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  return printer;
}

int PdfPageCount(const std::string& path) {
  std::smatch match;
  const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
  return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : -1;
}

std::string PdfText(const std::string& path) { return CommandOutput("pdftotext -layout '" + path + "' - 2>/dev/null"); }

}  // namespace qz::test
