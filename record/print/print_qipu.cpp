/*
 * Loads a game record, splits its moves into pages and sends them to a printer. The text and
 * stream forms of LoadQipu reduce their input to lines and pass them to the list form, which fills
 * the heading fields and builds PrintBoard. PlanPages then works out the move range of each page
 * without touching a printer, and PrintOut draws those pages through DrawPage. A record must be
 * loaded first: without a board the plan comes back as NothingToPrint.
 */
#include "record/print/print_qipu.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <optional>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/text.h"
#include "record/game/legacy_line_file.h"
#include "record/print/message_sink.h"
#include "record/print/print_fonts.h"
#include "record/print/print_move_text.h"
#include "record/print/print_target.h"

namespace qz {
namespace {

struct PageMode {
  std::string_view status;
  int perPage;   // 0: all moves on one page
  int maxMoves;  // 0: no limit
};

// Looked up by puStatus. The limits are whole pages: 650 moves make 13 pages of 50, and 700 make 7
// pages of 100.
constexpr PageMode kModes[] = {{"-1", 0, 0}, {"0", 50, 650}, {"1", 100, 700}};

// Accepts a number only if it fills the whole text. Empty text, blanks, trailing characters and
// values beyond int give nullopt, so callers trim first.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string OrUnknown(const std::string& line) { return TrimView(line).empty() ? std::string(kUnknownText) : line; }

void Tell(const QString& text) { Messages().ShowMessage(text); }

}  // namespace

TPrintQipu::TPrintQipu() = default;

void TPrintQipu::LoadQipu(std::string_view PuStr) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t cr = PuStr.find('\r'); cr != std::string_view::npos; cr = PuStr.find('\r', pos)) {
    std::string line = Trim(PuStr.substr(pos, cr - pos));
    // Fields are found by line number, so a blank line must keep its place in the list.
    lines.push_back(line.empty() ? " " : std::move(line));
    pos = cr + 1;
  }
  std::string last = Trim(PuStr.substr(pos));
  // What follows the last carriage return counts as a line only when something is left after
  // trimming.
  if (!last.empty()) lines.push_back(std::move(last));
  LoadQipu(lines);
}

void TPrintQipu::LoadQipu(std::istream& AStream) {
  const std::string bytes{std::istreambuf_iterator<char>(AStream), std::istreambuf_iterator<char>()};
  const std::string text = DecodeTextFile(bytes, &AnsiCodec::System);
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(text)) lines.emplace_back(line);
  LoadQipu(lines);
}

void TPrintQipu::LoadQipu(const std::vector<std::string>& AStrList) {
  // The moves start at the twelfth line. A list of ten lines or fewer changes nothing, and a board
  // loaded earlier stays.
  if (AStrList.size() <= 10) return;
  // Dropping the old board first means that the early returns below leave no board, rather than
  // the previous game under new headings.
  PrintBoard.reset();
  // A size that cannot be read counts as 19; one that is read but out of range is refused below,
  // once there are moves.
  BoardSize = ParseInt(TrimView(AStrList[0])).value_or(19);
  EditMatchTime = OrUnknown(AStrList[1]);
  EditWhite = OrUnknown(AStrList[2]);
  EditBlack = OrUnknown(AStrList[3]);
  EditMatchAddr = AStrList[4];
  EditMatchName = AStrList[5];
  EditMatchResult = OrUnknown(AStrList[7]);

  std::string moves;
  // Lines are joined without a separator, so a node may run across a line break.
  for (std::size_t i = 11; i < AStrList.size(); ++i) moves += AStrList[i];
  moves = Trim(moves);
  if (moves.size() <= 5) return;
  if (BoardSize < kMinPrintBoardSize || BoardSize > kPrintBoardLines) {
    Tell(QStringLiteral("A record on a board of %1 lines cannot be printed: diagrams have 2 to 19 lines.")
             .arg(BoardSize));
    return;
  }
  const std::string text = PrepareMoveText(moves, BoardSize);
  if (text.empty()) return;
  auto board = std::make_unique<TPrintBoard>(text);
  board->SetBoardSize(BoardSize);
  board->StartStep = 1;
  // The member takes the board once it is fully set up, so an exception on the way leaves
  // PrintBoard empty.
  PrintBoard = std::move(board);
}

TPrintPlan TPrintQipu::PlanPages() const {
  TPrintPlan plan;
  const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                 [&](const PageMode& m) { return m.status == puStatus; });
  if (mode == std::end(kModes)) {
    plan.Status = TPrintResult::UnknownMode;
    return plan;
  }
  // A puStep of -1 asks for all moves. The limit is checked against the number asked for, before
  // the check for a board, so too long a request is reported as such even with nothing loaded.
  const int m = puStep == -1 ? totalSteps : puStep;
  if (mode->maxMoves > 0 && m > mode->maxMoves) {
    plan.Status = TPrintResult::TooManyMoves;
    return plan;
  }
  if (!PrintBoard || m < 1) {
    plan.Status = TPrintResult::NothingToPrint;
    return plan;
  }
  // m / perPage rounded up without adding to m, which may be as large as int goes; p * perPage
  // then stays within m rounded up to a page, at most 700 in the paged layouts.
  const int perPage = mode->perPage > 0 ? mode->perPage : m;
  // For m = 120 at 50 a page this is 2 + 1 = 3 pages, covering 1-50, 51-100 and 101-120. The count
  // follows m, while the list below stops at totalSteps: with 80 moves it holds 1-50 and 51-80.
  plan.PageCount = m / perPage + (m % perPage != 0 ? 1 : 0);
  for (int p = 1; p <= plan.PageCount; ++p) {
    const int first = (p - 1) * perPage + 1;
    if (first > totalSteps) break;
    plan.Pages.push_back({p, first, std::min(p * perPage, totalSteps)});
  }
  if (plan.Pages.empty()) plan.Status = TPrintResult::NothingToPrint;
  return plan;
}

TPrintResult TPrintQipu::PrintOut() { return PrintOut(*DefaultPrintTarget()); }

TPrintResult TPrintQipu::PrintOut(PrintTarget& target) {
  InstallPrintFonts();
  // Planning comes before the target is prepared, so a job that cannot be printed ends with its
  // message before a printer is chosen.
  const TPrintPlan plan = PlanPages();
  switch (plan.Status) {
    case TPrintResult::UnknownMode:
      Tell(QStringLiteral("Unknown diagram layout \"%1\": expected -1, 0 or 1.").arg(QString::fromStdString(puStatus)));
      return plan.Status;
    case TPrintResult::TooManyMoves: {
      const bool fifty = puStatus == "0";
      Tell(QStringLiteral("A record of %1 moves is too long to print %2 moves a page (at most %3).")
               .arg(puStep == -1 ? totalSteps : puStep)
               .arg(fifty ? 50 : 100)
               .arg(fifty ? 650 : 700));
      return plan.Status;
    }
    case TPrintResult::NothingToPrint:
      Tell(QStringLiteral("Nothing to print: the record has no moves, or none in the range asked for."));
      return plan.Status;
    default:
      break;
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(kCanvasDpi);
  switch (target.Prepare(printer)) {
    case TTargetAnswer::Cancelled: return TPrintResult::Cancelled;
    case TTargetAnswer::Unavailable: return TPrintResult::PrinterFailed;
    case TTargetAnswer::Ready: break;
  }
  // Set after Prepare so that it overrides an orientation chosen there, and before painting begins
  // so that the first page has it too.
  printer.setPageOrientation(QPageLayout::Landscape);

  const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  QPainter canvas;
  if (!canvas.begin(&printer)) {
    Tell(QStringLiteral("The printer could not start printing (%1).").arg(where));
    return TPrintResult::PrinterFailed;
  }
  // A printer that refused 600 dpi still gets a page laid out in 600ths of an inch.
  const double scale = double(printer.resolution()) / kCanvasDpi;
  canvas.scale(scale, scale);
  const int W = static_cast<int>(canvas.device()->width() / scale);
  const int H = static_cast<int>(canvas.device()->height() / scale);
  // A printer that makes copies itself gets the document once; otherwise it is repeated.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  bool first = true;
  // Repeats the whole document, not each page, so the copies come out collated.
  for (int copy = 0; copy < copies; ++copy) {
    for (const TPrintPage& page : plan.Pages) {
      // Starting the painter already opens the first page; a newPage before it would put out a
      // blank sheet. Each later page needs one, including the first page of the next copy.
      if (!first && !printer.newPage()) {
        canvas.end();
        Tell(QStringLiteral("The printer stopped before the job was complete (%1).").arg(where));
        return TPrintResult::PrinterFailed;
      }
      first = false;
      DrawPage(canvas, W, H, page, plan.PageCount);
    }
  }
  // A failure can show up as late as the closing of the job, so Printed is returned only after end
  // succeeds.
  if (!canvas.end()) {
    Tell(QStringLiteral("The printer could not finish the job (%1).").arg(where));
    return TPrintResult::PrinterFailed;
  }
  return TPrintResult::Printed;
}

}  // namespace qz
