// The board view's print command: the attached record through the record printer.
#include "boardview/board_view.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/package/quoted_token.h"
#include "record/print/print_qipu.h"
#include "record/tree/node_text_style.h"
#include "record/tree/sub_steps.h"

namespace qz::vg_board {
namespace {

constexpr char kFieldSeparator = '`';

// The number of a print field; a field that is none fails the print.
int NumberField(std::string& rest) {
  const std::optional<int> value = ParseWholeInt(CutQuotedToken(rest, kFieldSeparator));
  if (!value) throw BoardViewError(std::string(kPrintFailed));
  return *value;
}

// The moves up to the record's current one: the printer numbers moves, and a handicap node at the
// head of the line is none.
int MovesToCurrent(const TAliasQipu& record) {
  const int steps = record.GetCurrentSteps();
  const TSteps* line = record.Content().CurrentSub();
  const bool handicap = line && line->HeadNode() && line->HeadNode()->YValue() == kHandicapRow;
  return handicap && steps > 0 ? steps - 1 : steps;
}

}  // namespace

std::string BoardPrintLocation() { return settings::Get("QZ_BOARD_PRINT_LOCATION", "Brisolta对局"); }

void TvgWQBoard::printout(std::string_view info) {
  if (!pu) return;
  try {
    std::string rest(info);
    const std::string mode = CutQuotedToken(rest, kFieldSeparator);
    const int step = NumberField(rest);
    const bool coordinates = CutQuotedToken(rest, kFieldSeparator) == "1";
    pu->BPlayer = CutQuotedToken(rest, kFieldSeparator);
    pu->WPlayer = CutQuotedToken(rest, kFieldSeparator);
    (void)NumberField(rest);  // a number the print does not use
    pu->MatchName = CutQuotedToken(rest, kFieldSeparator);
    pu->MatchTime = CutQuotedToken(rest, kFieldSeparator);
    pu->MatchResult = CutQuotedToken(rest, kFieldSeparator);
    pu->MatchLocation = BoardPrintLocation();
    TPrintQipu printer;
    printer.SetTotalStep(MovesToCurrent(*pu));
    printer.SetPrintTotal(mode);
    printer.SetPrintStep(step);
    printer.SetPrintCord(coordinates);
    printer.LoadQipu(SaveToString());
    // The printer tells the user of its own failures.
    printer.PrintOut();
  } catch (...) {
    if (ShowMessage) ShowMessage(std::string(kPrintFailed));
  }
}

}  // namespace qz::vg_board
