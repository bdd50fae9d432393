// The frame records both views write: the packed position, the drawing being made, the
// drawings and marks of the shown node and the move numbers; and the pixel position of a point
// text.
#include <cmath>

#include "boardview/board_core.h"
#include "boardview/branch_letters.h"

namespace qz {
namespace {

// Builds one frame record from the state shown at the moment and appends it to a byte stream
// behind a four-byte time stamp. WriteFrameImageToStream collects the parts from const helpers
// that only read the board, the record and the mouse state, then serialises them together.
// Drawings and marks come from the current node, or from the record's starting state when no node
// is current. GetSPosition stands apart from this path and turns a point text into pixels.
constexpr int kPackedSide = 19;  // the largest board a packed board holds
constexpr int kMarkKinds = 6;  // mark digits 0 (circle) to 5 (star)
// Factor that puts the stone under a mark into the mark's code: digit 3 over a stone of value 2
// becomes 3 + 16 * 2 = 35. Digits stay below 16, so the two parts do not mix.
constexpr int kStoneCode = 16;

// The nearest integer, halves going to the even one.
int Nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void BoardCore::WriteFrameImageToStream(std::uint32_t TimeStamp, std::string& OutStream, std::int64_t& IndexStorage) {
  if (!pu) return;
  frames::FrameRecord frame;
  writeBoardToImage(frame.board);
  if (const TStepNode* current = pu->GetCurrentStep()) {
    frame.lastX = current->XValue();
    frame.lastY = current->YValue();
  }
  frame.drawing = writeDSToImage();
  frame.drawings = writePointsToImage();
  frame.graph = writeGraphToImage();
  frame.counts = writeCountNumToImage();
  // The whole record is built before the stream is touched, so a FrameError for an oversized board
  // leaves OutStream and IndexStorage as they were.
  const std::string bytes = frames::WriteFrame(frame);
  // The index is the offset of the time stamp, not of the frame bytes after it, so it is taken
  // before anything is appended.
  IndexStorage = static_cast<std::int64_t>(OutStream.size());
  // Lowest byte first on any machine: 0x01020304 goes out as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) OutStream += static_cast<char>((TimeStamp >> shift) & 0xFF);
  OutStream += bytes;
}

void BoardCore::writeBoardToImage(TSelfDefinedData& theImage) const {
  if (FBoardSize > kPackedSide)
    throw frames::FrameError("A board of " + std::to_string(FBoardSize) + " lines cannot be stored in a frame");
  TSqureBoard position;
  selfBoard->CopyOutBoard(position);
  theImage = PackBoard95(position);
}

std::optional<frames::FrameCounts> BoardCore::writeCountNumToImage() const {
  if (!FWriteCount) return std::nullopt;
  return MoveNumberEntries(false);
}

frames::FrameDrawing BoardCore::writeDSToImage() const {
  frames::FrameDrawing drawing;
  switch (DrawingType) {
    case TDrawingType::tdNothing:
      break;
    case TDrawingType::tdFree:
      // A stroke with no points yet is stored as no drawing. Otherwise the copy ends at the
      // current mouse position, while FSegment itself stays unchanged.
      if (FSegment.empty()) break;
      drawing.tool = DrawingType;
      drawing.points = FSegment;
      drawing.points.push_back(MouseRealPos);
      break;
    default:
      drawing.tool = DrawingType;
      drawing.points = {MouseDownPos, MouseRealPos};
  }
  return drawing;
}

std::vector<TDrawPoint> BoardCore::writePointsToImage() const {
  if (!pu) return {};
  if (const TStepNode* current = pu->GetCurrentStep()) return current->DrawingData;
  return pu->InitDrawing;
}

std::vector<frames::FrameMark> BoardCore::writeGraphToImage() const {
  std::vector<frames::FrameMark> graph;
  if (!pu) return graph;
  const TStepNode* current = pu->GetCurrentStep();
  const std::string& marks = current ? current->GraphStr : pu->InitStep().GraphStr;
  // Marks are packed as three characters, the kind and two point letters; an incomplete tail is
  // ignored. Kinds other than the six digits and the lower-case letters are left out of the frame.
  for (std::size_t i = 0; i + 3 <= marks.size(); i += 3) {
    const char kind = marks[i];
    const std::uint8_t column = BoardLetterToIndex(marks[i + 1]);
    const std::uint8_t row = BoardLetterToIndex(marks[i + 2]);
    if (column == 0 || row == 0) continue;
    if (kind >= '0' && kind < '0' + kMarkKinds) {
      const std::uint8_t stone = selfBoard->At(column - 1, row - 1);
      graph.push_back({static_cast<std::uint8_t>(kind - '0' + kStoneCode * stone), column, row});
    } else if (kind >= 'a' && kind <= 'z') {
      graph.push_back({static_cast<std::uint8_t>(kind), column, row});
    }
  }
  // Branch letters are worked out from the node rather than read from its GraphStr, and they
  // follow its own marks.
  if (current)
    for (const BranchLetter& choice : BranchLetters(*current))
      graph.push_back({static_cast<std::uint8_t>(choice.letter), static_cast<std::uint8_t>(choice.column),
                       static_cast<std::uint8_t>(choice.row)});
  return graph;
}

frames::FrameCounts BoardCore::MoveNumberEntries(bool lastOnly) const {
  frames::FrameCounts counts;
  counts.countStart = CountStart;
  counts.lastNumber = NewNumericBoard.GetLastNumber();
  const int side = NewNumericBoard.BoardSize();
  for (int column = 0; column < side; ++column) {
    for (int row = 0; row < side; ++row) {
      const int number = NewNumericBoard.NumberAt(column + 1, row + 1);
      if (number == 0) continue;
      // With CountStart 10, move 13 shows as 3 and move 10 as 0. A 0 still gets an entry, unlike a
      // point that has no number.
      int shown = number > CountStart ? number - CountStart : 0;
      if (lastOnly && (column != NewNumericBoard.LastX || row != NewNumericBoard.LastY)) shown = 0;
      counts.entries.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column), shown});
    }
  }
  return counts;
}

void BoardCore::GetSPosition(std::string_view inStr, QPoint& sPosition) const {
  sPosition = QPoint(0, 0);
  if (inStr.empty()) return;
  const int a = BoardLetterToIndex(inStr[0]);
  const std::string_view rest = inStr.substr(1);
  int r = 0;
  bool rowLetter = false;
  // A second letter is a row letter; anything else is read as a decimal row.
  if (!rest.empty() && BoardLetterToIndex(rest[0]) != 0) {
    r = BoardLetterToIndex(rest[0]);
    rowLetter = true;
  } else {
    for (char ch : rest) {
      // Stops before a long run of digits can overflow r.
      if (ch < '0' || ch > '9' || r > kMaxBoardSize * 10) break;
      r = r * 10 + (ch - '0');
    }
  }
  if (a + r == 0) return;
  const double d = Nearest(0.49 * stepSize);
  const int x = Nearest(a * stepSize + stepSize / 2.0 - d);
  // Row letters are counted from the opposite edge to decimal rows. With 19 lines and stepSize 20,
  // "DD" gives 20 * (19 - 4 + 1) = 320 and "D16" gives 16 * 20 = 320, the same pixel row.
  const int y = Nearest(rowLetter ? stepSize * (FBoardSize - r + 1) : r * static_cast<double>(stepSize));
  sPosition = QPoint(x, y);
}

}  // namespace qz
