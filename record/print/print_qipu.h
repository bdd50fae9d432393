#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/print/print_board.h"
#include "record/print/print_style.h"

class QPainter;

// The record printer: reads a record's print text (eleven header lines, then the moves) and
// prints it as landscape pages, the whole record in one diagram or 50 or 100 moves a page, each
// page with its title, date, diagram, equal hands, players and a box naming the page.
namespace qz {

class PrintTarget;

// How a print job ended; every outcome but Printed and Cancelled has been told to the user.
enum class TPrintResult { Printed, Cancelled, NothingToPrint, UnknownMode, TooManyMoves, PrinterFailed };

// One page of a job: its number and the moves it numbers.
struct TPrintPage {
  int Number = 0;
  int FirstHand = 0;
  int LastHand = 0;  // the diagram's ShowToHand
  friend bool operator==(const TPrintPage&, const TPrintPage&) = default;
};

// The pages a job prints, or why it prints none.
struct TPrintPlan {
  TPrintResult Status = TPrintResult::Printed;
  int PageCount = 0;  // pages of the layout, which names the box "总  谱" when it is 1
  std::vector<TPrintPage> Pages;
};

// The text of empty players, date or result.
inline constexpr std::string_view kUnknownText = "不详";

class TPrintQipu {
 public:
  // Mode "-1" (one diagram), print step -1 (all moves), no coordinates.
  TPrintQipu();

  // Number of moves to print.
  void SetTotalStep(int ins) { totalSteps = ins; }
  // Diagram mode: "-1" all moves on one page, "0" 50 moves a page, "1" 100 moves a page.
  void SetPrintTotal(std::string inS) { puStatus = std::move(inS); }
  // Moves counted for the number of pages; -1 means the total.
  void SetPrintStep(int inS) { puStep = inS; }
  // Print coordinates round the diagram.
  void SetPrintCord(bool ins) { puCord = ins; }

  // Loads a print text split at every CR, each line trimmed.
  void LoadQipu(std::string_view PuStr);
  // Loads a print text from bytes: encoding from a byte-order mark, else the ANSI code page.
  void LoadQipu(std::istream& AStream);
  // Loads from lines: nothing happens for 10 lines or fewer; otherwise the header is read and a
  // diagram made of lines 11 and on (none when they hold no moves or cannot be printed).
  void LoadQipu(const std::vector<std::string>& AStrList);

  // Prints through the default target (QZ_PRINT_PDF, else the print dialog).
  TPrintResult PrintOut();
  // Prints through target: one document for the job, pages separated by new pages, copies made by
  // the printer when it can. Failures go to the message sink.
  TPrintResult PrintOut(PrintTarget& target);

  // The pages the current settings print.
  [[nodiscard]] TPrintPlan PlanPages() const;
  // Draws one page of the layout on a canvas of width W and height H (canvas units, 600 per
  // inch). Pre-condition: PrintBoard is set.
  void DrawPage(QPainter& canvas, int W, int H, const TPrintPage& page, int pageCount);

  std::unique_ptr<TPrintBoard> PrintBoard;  // the diagram, none until a load found moves
  TPrintStyle PStyle;
  int BoardSize = 19;
  std::string EditWhite;
  std::string EditBlack;
  std::string EditMatchResult;
  std::string EditMatchName;
  std::string EditMatchStage;  // not printed
  std::string EditMatchTime;
  std::string EditReturn;  // not printed
  std::string EditMatchAddr;  // the page title
  int totalSteps = 0;
  std::string puStatus = "-1";
  int puStep = -1;
  bool puCord = false;
};

}  // namespace qz
