#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/print/print_board.h"
#include "record/print/print_style.h"

class QImage;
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

// Canvas units per inch: the page layout's sizes and lengths are set in them.
inline constexpr int kCanvasDpi = 600;

// The sizes a page is set in, in canvas units: the box of the address line (zero: a sixth of the
// page wide and a thirtieth high) and the font sizes of the address line, the title (the size it
// starts from), the date, the right column and the texts in the box.
struct TPageLayout {
  double AddressWidth = 0;
  double AddressHeight = 0;
  int AddressSize = 56;
  int TitleSize = 100;
  int DateSize = 80;
  int ColumnSize = 80;
  int BoxSize = 80;
};

// The page picture is the page at this fraction of its size in each direction.
inline constexpr int kPictureScale = 10;
// The picture's layout: an address box of 200 by 20 picture pixels and smaller fonts.
inline constexpr TPageLayout kPictureLayout{200.0 * kPictureScale, 20.0 * kPictureScale, 48, 80, 44, 64, 68};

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

  // Saves the picture of the first page with all moves in one diagram (PagePicture) to the image
  // file QZ_PRINT_IMAGE names; its extension picks the format (.png, .bmp, .jpg). Failures go to
  // the message sink.
  TPrintResult PrintOut_EX();
  // The first page with all moves in one diagram, drawn with kPictureLayout into a picture of
  // one kPictureScale-th of the printed page's width and height; a null image without a diagram.
  [[nodiscard]] QImage PagePicture();

  // The pages the current settings print.
  [[nodiscard]] TPrintPlan PlanPages() const;
  // Draws one page of the layout on a canvas of width W and height H (canvas units, kCanvasDpi
  // per inch). Pre-condition: PrintBoard is set.
  void DrawPage(QPainter& canvas, int W, int H, const TPrintPage& page, int pageCount,
                const TPageLayout& layout = {});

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
