// qzPrinter's HTML page jobs: printing a page to a PDF file through the print form, for pages of
// ordinary text and of one unbroken word (the worst case of line breaking), up to the size of the
// largest job file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "printer/print_form.h"
#include "record/print/print_target.h"

namespace qz {
namespace {

std::filesystem::path PdfPath() {
  return std::filesystem::temp_directory_path() / ("qz_html_page_bench_" + std::to_string(getpid()) + ".pdf");
}

void PrintPage(benchmark::State& state, const QString& html) {
  const std::filesystem::path pdf = PdfPath();
  for (auto _ : state) {
    TPrintForm form(nullptr, std::make_unique<PdfPrintTarget>(QString::fromStdString(pdf.string())));
    benchmark::DoNotOptimize(form.loadFromString_result(html));
  }
  std::filesystem::remove(pdf);
  state.SetBytesProcessed(state.iterations() * html.size());
}

// A page of one word of n letters.
void BM_OneWordPage(benchmark::State& state) {
  PrintPage(state, QStringLiteral("<p>%1</p>").arg(QString(state.range(0), QLatin1Char('w'))));
}
BENCHMARK(BM_OneWordPage)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Unit(benchmark::kMillisecond);

// A page of n letters in words of eight, in paragraphs of 4 KB.
void BM_TextPage(benchmark::State& state) {
  QString paragraph = QStringLiteral("<p>");
  for (int i = 0; i < 4096 / 9; ++i) paragraph += QStringLiteral("wwwwwwww ");
  paragraph += QStringLiteral("</p>");
  QString html;
  while (html.size() < state.range(0)) html += paragraph;
  PrintPage(state, html);
}
BENCHMARK(BM_TextPage)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
