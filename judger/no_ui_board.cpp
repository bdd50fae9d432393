/*
 * Drives the judging board, the number board and the value board from a record without any
 * display. Moving in the record replays its path text from an empty judging board, whose messages
 * come back through HandleMessage and update the counts of dead stones. Callers learn of changes
 * through the short texts passed to OnSendOut. The three boards are created together and share one
 * size, and the record pointer pu may be null in the public navigation and loading calls.
 */
#include "judger/no_ui_board.h"

#include <cctype>
#include <charconv>

#include "platform/text.h"
#include "record/tree/node_text_style.h"
#include "record/rules/path_move.h"
#include "record/text/path_text.h"

namespace qz {
namespace {

constexpr int kStepForward = -3;
constexpr std::string_view kAllMarks = "allgraph";
constexpr std::size_t kMarkItemLength = 3;

// A decimal number; 0 for a text that holds none (or one too large).
int DecimalOrZero(std::string_view text) {
  int value = 0;
  // The whole text must be consumed, so "12a" gives 0 and not 12. A leading minus sign is
  // accepted.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0;
}

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

}  // namespace

TNoUIBoard::TNoUIBoard() { CreateBoards(FBoardSize); }

void TNoUIBoard::CreateBoards(int size) {
  // Every board is made before any is replaced, so a refused size changes nothing.
  auto judging = std::make_unique<TAIaliasRealBoard>(size);
  auto numbers = std::make_unique<TJudgingNumericBoard>(size);
  auto values = std::make_unique<TBigValueBoard>(size);
  // The handler captures this object, so it must stay at its address while the board lives. Each
  // new judging board needs the handler set again.
  judging->OnMessage = [this](std::string& message) { HandleMessage(message); };
  selfBoard = std::move(judging);
  NewNumericBoard = std::move(numbers);
  BigValueBoard = std::move(values);
}

void TNoUIBoard::SetBoardSize(int value) {
  // An unchanged size keeps the boards and their contents. FBoardSize is written only after the
  // new boards exist, so it still matches the old ones if creation throws.
  if (value != FBoardSize) {
    CreateBoards(value);
    FBoardSize = value;
  }
  indicatorCount = 1;
}

void TNoUIBoard::Send(std::string message) {
  if (OnSendOut) OnSendOut(message);
}

void TNoUIBoard::SetBlackDead(int value) {
  // The comparison is made before the store and the message goes out after it, so a receiver that
  // reads the count sees the new value. Code that writes the field directly sends nothing.
  const bool changed = value != FBlackDead;
  FBlackDead = value;
  if (changed) Send("BLACKD " + std::to_string(value));
}

void TNoUIBoard::SetWhiteDead(int value) {
  const bool changed = value != FWhiteDead;
  FWhiteDead = value;
  if (changed) Send("WHITED " + std::to_string(value));
}

void TNoUIBoard::SetBoardType(TAliasBoardType value) {
  // The type being left has to be saved before the next line overwrites it.
  if (value == TAliasBoardType::taBTCalc) OriBoardType = FBoardType;
  FBoardType = value;
}

// Edits the board's message in place: the kinds handled here come back empty, all others
// unchanged.
void TNoUIBoard::HandleMessage(std::string& message) {
  if (message.starts_with("DR ")) {
    message.clear();
  } else if (message.starts_with("22 ")) {
    // "22 W n": black took n white stones; "22 B n": white took n black stones.
    const std::string_view report = TrimView(std::string_view(message).substr(3));
    const int taken = report.empty() ? 0 : DecimalOrZero(TrimView(report.substr(1)));
    if (report.starts_with('W')) SetWhiteDead(FWhiteDead + taken);
    else SetBlackDead(FBlackDead + taken);
    message.clear();
  } else if (message == "6") {
    message.clear();
  }
}

// Marker rows are codes and go to the board unshifted; points are one-based in the record and
// zero-based on the board, so (4, 16) is played at (3, 15). Refusals are counted and do not stop
// the replay.
void TNoUIBoard::PlayRecordMove(int x, int y, std::uint8_t colour) {
  if (y >= kFirstMarkerRow && y <= kLastMarkerRow) {
    if (!selfBoard->inStep(x, y, colour, kReplayWay)) ++FRefusedMoves;
  } else if (x != 0 || y != 0) {
    // A letter that reads as 0 gives -1 here, which the judging board answers "Error".
    if (!selfBoard->inStep(x - 1, y - 1, colour, kReplayWay)) ++FRefusedMoves;
  } else {
    ++FRefusedMoves;
  }
}

void TNoUIBoard::PlayNodeText(std::string_view nodeText) {
  const std::string_view text = TrimView(nodeText);
  const auto move = ReadPathNodeMove(text, FBoardSize);
  if (!move) return;
  if (move->y <= kLastPointRow && isPlaying) {
    LastStepX = move->x;
    LastStepY = move->y;
  }
  PlayRecordMove(move->x, move->y, move->color);
  // The turn follows the node's colour even when its move was refused; a colour other than 1 or 2
  // is taken over as it is.
  selfBoard->CurrentColor = move->color == 1 ? 2 : move->color == 2 ? 1 : move->color;
  for (const TMoveOfText& stone : ReadPathSetupStones(text)) PlayRecordMove(stone.x, stone.y, stone.color);
}

// Needs a non-null pu. An empty path returns before anything is cleared; otherwise the board must
// start empty, because captures depend on the full order of moves. FRefusedMoves then describes
// this replay alone.
bool TNoUIBoard::ReplayToCurrent() {
  const std::string path = pu->GetToCurrent(true);
  if (path.empty()) return false;
  selfBoard->clear();
  FRefusedMoves = 0;
  std::string_view rest = path;
  while (!rest.empty()) PlayNodeText(CutNextStepNode(rest));
  return true;
}

void TNoUIBoard::GotoStep(int index) {
  // The fields are reset directly so that no count message is sent; the replay below builds the
  // totals up again from its captures.
  FBlackDead = 0;
  FWhiteDead = 0;
  if (!pu) return;
  // Must be read before the record moves, as it tells arriving at the initial position, which
  // clears the board and sends "1", from already being there, which sends nothing.
  const bool wasOnInit = pu->isOnInit;
  pu->GotoStep(index);
  if (pu->isOnInit) {
    if (!wasOnInit) {
      selfBoard->clear();
      NewNumericBoard->writeToCurrent(pu->GetCurrentStep(), 0);
      Send("1");
    } else if (selfBoard->isCleared) {
      NewNumericBoard->writeToCurrent(pu->GetCurrentStep(), 0);
    }
    return;
  }
  if (!ReplayToCurrent()) return;
  Send("1");
  const TStepNode* current = pu->GetCurrentStep();
  // Sent after "1", and only when a forward step has reached a node with no successor.
  if (index == kStepForward && current && !current->nextNode()) Send("99");
}

std::optional<TTextCut> TNoUIBoard::LoadFromString(std::string_view inStr) {
  // Blank text leaves the record and the counts untouched, whereas LoadFromStream passes blank
  // input on to the record.
  if (!pu || TrimView(inStr).empty()) return std::nullopt;
  FBlackDead = 0;
  FWhiteDead = 0;
  auto cut = pu->LoadFromString(inStr);
  GotoStep(-5);
  return cut;
}

std::optional<TTextCut> TNoUIBoard::LoadFromStream(std::string_view inStream) {
  if (!pu) return std::nullopt;
  FBlackDead = 0;
  FWhiteDead = 0;
  auto cut = pu->LoadFromStream(inStream);
  GotoStep(-5);
  return cut;
}

void TNoUIBoard::Undo() {
  if (!pu || !pu->Undo()) return;
  selfBoard->clear();
  if (pu->GetCurrentStep()) {
    // The replay counts every capture again, so the counts start afresh as in GotoStep.
    FBlackDead = 0;
    FWhiteDead = 0;
    ReplayToCurrent();
  } else {
    // With no step left there is nothing to replay, so the turn goes back to black.
    selfBoard->CurrentColor = 1;
    NewNumericBoard->Clear();
  }
}

void TNoUIBoard::Clear() {
  CountStart = 0;
  NewNumericBoard->Clear();
  BigValueBoard->Clear();
  selfBoard->clear();
  if (pu) pu->ClearAll();
}

void TNoUIBoard::FeedPureBoard(const TSqureBoard& inBoard) {
  if (inBoard.empty()) return;
  // The check runs before the resize, so an exception from it leaves all boards as they were.
  CheckJudgeBoard(inBoard);
  SetBoardSize(static_cast<int>(inBoard.size()));
  BigValueBoard->Clear();
  selfBoard->FeedPureBoard(inBoard);
}

void TNoUIBoard::CopyBigValue() {
  BigValueBoard->Clear();
  const TSqureSmallInt& values = selfBoard->BigValue;
  TSqureSmallInt& copy = BigValueBoard->Board;
  // Both grids bound the loops; cells that the source lacks keep their cleared state.
  for (std::size_t y = 0; y < copy.size() && y < values.size(); ++y)
    for (std::size_t x = 0; x < copy[y].size() && x < values[y].size(); ++x) copy[y][x] = values[y][x];
}

void TNoUIBoard::FillBigValue() {
  selfBoard->FillBigValue();
  CopyBigValue();
}

void TNoUIBoard::GetOutLPatterns() {
  selfBoard->GetAllLoosePatterns();
  CopyBigValue();
}

void TNoUIBoard::GetOutMu() {
  // Filled separately and then moved in, so MuBoard is replaced as a whole and takes the judging
  // board's size.
  TSqureBoard mu = MakeSqureBoard(selfBoard->BoardSize());
  selfBoard->GetOutMuBoard(mu);
  MuBoard = std::move(mu);
}

// Splits a text such as "D16" into the letter just before the trailing digits and the row 16,
// which becomes 15 on the zero-based board. Text without a letter part or without digits, or with
// row 0, returns 0.
int TNoUIBoard::RemoveDead(std::string_view inStep) {
  const std::string_view text = TrimView(inStep);
  std::size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
  if (digits == 0 || digits == text.size()) return 0;
  const int column = BoardLetterToIndex(text[digits - 1]);
  const int row = DecimalOrZero(text.substr(digits));
  if (column == 0 || row == 0) return 0;
  return selfBoard->StartRemove(column - 1, row - 1);
}

void TNoUIBoard::DeleteGraphOnCor(std::string_view inCor) {
  CanClick = false;
  const std::string_view point = TrimView(inCor);
  if (!pu || point.empty()) return;
  TStepNode* shown = pu->isOnInit ? &pu->InitStep() : pu->CurrentStepNode();
  if (!shown) return;
  if (point == kAllMarks) {
    shown->GraphStr.clear();
    return;
  }
  // A copy is needed because GraphStr is reassigned from its pieces. Items are one mark character
  // and a two-character point: with "AddBpp" and the point "pp", the match at index 3 leaves
  // "Add". Only the first match is removed.
  const std::string marks = shown->GraphStr;
  for (std::size_t i = 0; i + kMarkItemLength <= marks.size(); i += kMarkItemLength) {
    if (std::string_view(marks).substr(i + 1, 2) != point) continue;
    shown->GraphStr = marks.substr(0, i) + marks.substr(i + kMarkItemLength);
    return;
  }
}

void TNoUIBoard::AssignMuBoard(const TSqureBoard& inBoard) {
  if (!inBoard.empty()) MuBoard = inBoard;
}

TPoint GetSPosition(std::string_view inStr) {
  if (inStr.empty()) return {0, 0};
  TPoint point{BoardLetterToIndex(inStr[0]), 0};
  // A letter in second place is read as the row and the rest is ignored; otherwise everything
  // after the first character must be a number, so "D16" gives row 16 and "D" alone gives row 0.
  if (inStr.size() > 1 && IsAsciiLetter(inStr[1])) point.y = BoardLetterToIndex(inStr[1]);
  else point.y = DecimalOrZero(inStr.substr(1));
  return point;
}

}  // namespace qz
