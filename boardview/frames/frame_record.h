#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boardview/board_view_error.h"
#include "record/tree/board_common.h"

// The frame record: one picture of the board view as bytes, kept by a host that records a lesson
// and handed back at replay. Little endian, in this order: uint32 time stamp, the 95-byte packed
// board, the last move's column and row (1-based, 255 for none), then four blocks that each start
// with an int32 byte count L: the drawing being made, the drawings of the move, its marks and
// variation choices, and the move numbers. A recorder may append a judge block, three analysis
// blocks and an emotion-animation block.
//
// The reader takes outside bytes: it checks every length against what remains and reads the
// whole frame before anyone draws from it, so a damaged frame gives a FrameError and nothing else.
namespace qz::frames {

// A frame that cannot be read or written; what() says why.
class FrameError : public BoardViewError {
 public:
  explicit FrameError(const std::string& message) : BoardViewError(message) {}
};

// The "no last move" value of lastX and lastY.
inline constexpr std::uint8_t kNoPoint = 255;

// The drawing being made with a drawing tool: for a line, circle or rectangle the pointer's down
// and current positions; for free hand the stroke points and then the current position. All
// coordinates are fractions of the board's drawing width.
struct FrameDrawing {
  TDrawingType tool = TDrawingType::tdNothing;
  std::vector<TRealPoint> points;
  friend bool operator==(const FrameDrawing&, const FrameDrawing&) = default;
};

// One triplet of the graph block: a mark (kind digit + 16 x the stone under it), a label (its
// lower-case letter) or a variation choice (an upper-case letter), on a 1-based point.
struct FrameMark {
  std::uint8_t code = 0;
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  friend bool operator==(const FrameMark&, const FrameMark&) = default;
};

// One numbered point of the count block (0-based) and its number.
struct FrameNumber {
  std::uint8_t row = 0;
  std::uint8_t column = 0;
  int number = 0;
  friend bool operator==(const FrameNumber&, const FrameNumber&) = default;
};

// The count block: the view's count offset, the last move number and the numbered points.
struct FrameCounts {
  int countStart = 0;
  int lastNumber = 0;
  std::vector<FrameNumber> entries;
  friend bool operator==(const FrameCounts&, const FrameCounts&) = default;
};

// The judging library's result as a recorder stores it.
struct FrameJudge {
  TSelfDefinedData territory{};
  TSelfDefinedData finalBoard{};
  std::int16_t whiteCount = 0;
  std::int16_t blackCount = 0;
  std::uint8_t whiteTenths = 0;
  friend bool operator==(const FrameJudge&, const FrameJudge&) = default;
};

// One emotion-animation entry (0-based point) and its value.
struct FrameEmotion {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  std::int16_t value = 0;
  friend bool operator==(const FrameEmotion&, const FrameEmotion&) = default;
};

// A suggested move of the analysis blocks (0-based point) and its weight.
struct FrameAIStep {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  float value = 0;
  friend bool operator==(const FrameAIStep&, const FrameAIStep&) = default;
};

// The blocks a recorder appends; each is absent when the stream ended before it.
struct FrameExtras {
  std::optional<std::optional<FrameJudge>> judge;  // present block: a result, or none (L below 195)
  std::optional<SingleSqure> ownership;             // present block: values, or empty when cleared
  std::optional<TSqureInt> emotions;                // likewise
  std::optional<std::vector<FrameAIStep>> aiSteps;
  std::optional<std::vector<FrameEmotion>> emotionAnimation;  // entries read only when asked
  friend bool operator==(const FrameExtras&, const FrameExtras&) = default;
};

// One frame after its time stamp.
struct FrameRecord {
  TSelfDefinedData board{};
  std::uint8_t lastX = kNoPoint;
  std::uint8_t lastY = kNoPoint;
  FrameDrawing drawing;
  std::vector<TDrawPoint> drawings;
  std::vector<FrameMark> graph;
  std::optional<FrameCounts> counts;  // none: an empty count block
  FrameExtras extras;
  friend bool operator==(const FrameRecord&, const FrameRecord&) = default;
};

// Which of the appended blocks a reader takes.
struct FrameReadOptions {
  bool extras = false;            // judge and analysis blocks (voice-lesson replay)
  bool emotionAnimation = false;  // the entries of the emotion-animation block after them
};

// The bytes of a frame after its time stamp: board, last move and the four blocks. FrameError for
// a drawing that cannot be stored (a free-hand drawing of no stroke point is written as none).
[[nodiscard]] std::string WriteFrame(const FrameRecord& frame);

// The appended blocks a recorder writes after a frame; side is the board's line count.
[[nodiscard]] std::string WriteFrameExtras(const FrameExtras& extras, int side);

// Reads one frame starting at its board field; consumed receives the bytes read. FrameError for
// any length that is negative, runs past its block or past the stream, for a drawing tool or a
// packed board that no writer produces.
[[nodiscard]] FrameRecord ReadFrame(std::string_view bytes, FrameReadOptions options, std::size_t* consumed = nullptr);

// The two drawing blocks of a frame, as a play-back host keeps them: the drawing being made and
// the drawings of the move.
struct FrameDrawingBlocks {
  FrameDrawing drawing;
  std::vector<TDrawPoint> drawings;
};

// Reads the drawing and points blocks that start bytes (the frame's bytes after its last move);
// what follows them is not read. FrameError as ReadFrame gives for them.
[[nodiscard]] FrameDrawingBlocks ReadDrawingBlocks(std::string_view bytes);

// The number coding of the count block: a 255 byte per whole 255, then the rest (0..254).
void WriteCountNumber(std::string& out, int value);

}  // namespace qz::frames
