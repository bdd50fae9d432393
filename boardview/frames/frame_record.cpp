/*
 * Turns frame records into bytes and back. Each of the four main blocks is built as a string and
 * written behind its length; the reader cuts out the same blocks in the same order, so a block's
 * parser sees only its own bytes. The appended blocks have no common length or names: a block
 * counts as present when bytes remain, which fixes their order and makes each depend on those
 * before it. Failures of the byte reader and of board unpacking leave as FrameError.
 */
#include "boardview/frames/frame_record.h"

#include <limits>

#include "platform/binary_io.h"
#include "platform/error.h"
#include "record/record_error.h"
#include "record/tree/drawing_buffer.h"

namespace qz::frames {
namespace {

// Two 4-byte floats, x and then y.
constexpr std::size_t kPointSize = 8;
constexpr std::size_t kShapeDrawingSize = 17;  // tool byte and two points
// Two packed boards of 95 bytes, two 16-bit counts and one byte of tenths: 190 + 4 + 1.
constexpr std::int32_t kJudgeSize = 195;
constexpr std::size_t kAIStepSize = 8;  // byte x, byte y, two padding bytes, float value
constexpr std::size_t kEmotionEntrySize = 4;
// A byte of this value means the number goes on; a smaller byte ends it.
constexpr std::uint8_t kRun = 255;

// Reads a block's int32 count and returns the block's bytes, checked against what remains.
std::string_view ReadBlock(ByteReader& reader, std::string_view bytes, const char* name) {
  if (reader.Remaining() < 4) throw FrameError(std::string("The frame ends before its ") + name + " block");
  const std::int32_t length = reader.ReadInt32();
  // The sign is tested before the cast below, because a negative length would turn into a huge
  // unsigned one.
  if (length < 0) throw FrameError(std::string("The ") + name + " block has a negative length");
  if (static_cast<std::size_t>(length) > reader.Remaining())
    throw FrameError(std::string("The ") + name + " block runs past the end of the frame");
  // The position is used as an offset into bytes, so the reader must have been built over the same
  // bytes.
  const std::size_t start = reader.Position();
  reader.Skip(static_cast<std::size_t>(length));
  // The result points into the caller's bytes without copying them and must not outlive them.
  return bytes.substr(start, static_cast<std::size_t>(length));
}

TRealPoint ReadPoint(ByteReader& reader) {
  TRealPoint point;
  point.x = reader.ReadFloat();
  point.y = reader.ReadFloat();
  return point;
}

void WritePoint(ByteWriter& writer, TRealPoint point) {
  writer.WriteFloat(point.x);
  writer.WriteFloat(point.y);
}

void WriteBlock(ByteWriter& writer, std::string_view block) { writer.WriteLengthPrefixed(block); }

// ---- the four blocks ----

std::string DrawingBlock(const FrameDrawing& drawing) {
  const auto tool = static_cast<std::uint8_t>(drawing.tool);
  // An empty block stands for no drawing. This comes before the two-point test, so a shape without
  // points is written as none instead of throwing.
  if (drawing.tool == TDrawingType::tdNothing || drawing.points.empty()) return {};
  if (drawing.tool != TDrawingType::tdFree && drawing.points.size() != 2)
    throw FrameError("A line, circle or rectangle in progress needs two points");
  // The last free-hand point is the current position, so a single point means that no stroke
  // exists yet.
  if (drawing.tool == TDrawingType::tdFree && drawing.points.size() < 2) return {};
  ByteWriter writer;
  writer.WriteUInt8(tool);
  for (const TRealPoint& point : drawing.points) WritePoint(writer, point);
  return std::move(writer).Take();
}

FrameDrawing ReadDrawingBlock(std::string_view block) {
  FrameDrawing drawing;
  if (block.empty()) return drawing;
  ByteReader reader(block);
  const std::uint8_t tool = reader.ReadUInt8();
  // The range is tested on the raw byte, so only values 1 to 4 are turned into a tool.
  if (tool < 1 || tool > 4) throw FrameError("The drawing block names no drawing tool");
  drawing.tool = static_cast<TDrawingType>(tool);
  if (drawing.tool != TDrawingType::tdFree && block.size() != kShapeDrawingSize)
    throw FrameError("The drawing block of a line, circle or rectangle is not 17 bytes long");
  // Free hand may have any number of points: 25 bytes are the tool byte and three points. Without
  // this test a leftover part of a point would reach ReadPoint.
  if ((block.size() - 1) % kPointSize != 0) throw FrameError("The drawing block holds a broken point");
  while (!reader.AtEnd()) drawing.points.push_back(ReadPoint(reader));
  return drawing;
}

std::string PointsBlock(const std::vector<TDrawPoint>& drawings) {
  std::string block;
  if (AppendDrawingBlock(block, drawings) == kNoDrawingBlock) return {};
  return block.substr(4);  // the entries without the count the drawing buffer puts first
}

// Entries of kind byte, int32 8n and n points; reading stops at a zero count or when fewer
// bytes than one entry header remain.
std::vector<TDrawPoint> ReadPointsBlock(std::string_view block) {
  std::vector<TDrawPoint> drawings;
  ByteReader reader(block);
  // An entry header is 5 bytes, the kind and the int32 size; a shorter rest is ignored without an
  // error.
  while (reader.Remaining() >= 5) {
    TDrawPoint entry;
    entry.DrawMethod = static_cast<TDrawingType>(reader.ReadUInt8());
    const std::int32_t size = reader.ReadInt32();
    // The entry with the zero count is itself not kept.
    if (size == 0) break;
    // The size counts bytes, not points: 24 means three points.
    if (size < 0 || size % static_cast<std::int32_t>(kPointSize) != 0)
      throw FrameError("A drawing of the frame has a point count that is no multiple of 8 bytes");
    // Tested before the loop, so a false size fails before a point is stored.
    if (static_cast<std::size_t>(size) > reader.Remaining())
      throw FrameError("A drawing of the frame runs past its block");
    for (std::int32_t i = 0; i < size / static_cast<std::int32_t>(kPointSize); ++i) entry.Data.push_back(ReadPoint(reader));
    drawings.push_back(std::move(entry));
  }
  return drawings;
}

// Three bytes per mark, in the order code, column, row, which ReadGraphBlock relies on.
std::string GraphBlock(const std::vector<FrameMark>& graph) {
  std::string block;
  for (const FrameMark& mark : graph) {
    block += static_cast<char>(mark.code);
    block += static_cast<char>(mark.column);
    block += static_cast<char>(mark.row);
  }
  return block;
}

std::vector<FrameMark> ReadGraphBlock(std::string_view block) {
  // An empty block passes this test and gives an empty list.
  if (block.size() % 3 != 0) throw FrameError("The graph block holds a broken triplet");
  std::vector<FrameMark> graph;
  // The casts keep byte values above 127 positive where char is signed.
  for (std::size_t i = 0; i < block.size(); i += 3)
    graph.push_back({static_cast<std::uint8_t>(block[i]), static_cast<std::uint8_t>(block[i + 1]),
                     static_cast<std::uint8_t>(block[i + 2])});
  return graph;
}

// No counts give an empty block, while counts without entries still write their two leading
// numbers. ReadCountBlock tells the two cases apart by that.
std::string CountBlock(const std::optional<FrameCounts>& counts) {
  if (!counts) return {};
  std::string block;
  WriteCountNumber(block, counts->countStart);
  WriteCountNumber(block, counts->lastNumber);
  for (const FrameNumber& entry : counts->entries) {
    // Row comes before column here, the reverse of the graph block.
    block += static_cast<char>(entry.row);
    block += static_cast<char>(entry.column);
    WriteCountNumber(block, entry.number);
  }
  return block;
}

// Adds bytes until one is below 255: 255, 255, 90 gives 600. The sum is kept in 64 bits so that it
// can pass the int32 limit and be refused instead of overflowing.
int ReadCountNumber(ByteReader& reader) {
  std::int64_t value = 0;
  for (;;) {
    if (reader.AtEnd()) throw FrameError("A move number of the count block is cut off");
    const std::uint8_t byte = reader.ReadUInt8();
    value += byte;
    if (value > std::numeric_limits<std::int32_t>::max()) throw FrameError("A move number of the count block is too large");
    if (byte < kRun) return static_cast<int>(value);
  }
}

std::optional<FrameCounts> ReadCountBlock(std::string_view block) {
  if (block.empty()) return std::nullopt;
  ByteReader reader(block);
  FrameCounts counts;
  counts.countStart = ReadCountNumber(reader);
  counts.lastNumber = ReadCountNumber(reader);
  while (!reader.AtEnd()) {
    // Row, column and at least one number byte make 3. A longer number that is cut off is caught
    // in ReadCountNumber.
    if (reader.Remaining() < 3) throw FrameError("A numbered point of the count block is cut off");
    FrameNumber entry;
    entry.row = reader.ReadUInt8();
    entry.column = reader.ReadUInt8();
    entry.number = ReadCountNumber(reader);
    counts.entries.push_back(entry);
  }
  return counts;
}

// ---- the appended blocks ----

// The side of a packed board; FrameError for a size marker no writer produces.
int RequirePackedBoard(const TSelfDefinedData& board, const char* name) {
  // Unpacks only to check the data and learn the side; the position is thrown away. The
  // RecordError is turned into a FrameError so that callers of the frame reader meet one error
  // type.
  int side = 0;
  try {
    (void)UnpackBoard95(board, side);
  } catch (const RecordError&) {
    throw FrameError(std::string("The ") + name + " board of the frame is not a packed board");
  }
  return side;
}

// The flag of an analysis block and, when set, whether side x side values of valueSize fit.
bool ReadAnalysisFlag(ByteReader& reader, int side, std::size_t valueSize, const char* name) {
  // A flag below 1 means that no values follow. Otherwise the whole grid must fit before the
  // caller allocates it: 19 lines of 4-byte floats need 1444 bytes.
  if (reader.ReadInt32() < 1) return false;
  const auto count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  if (count * valueSize > reader.Remaining())
    throw FrameError(std::string("The ") + name + " block runs past the end of the frame");
  return true;
}

// Reads the blocks present; side is the frame board's line count.
FrameExtras ReadExtras(ByteReader& reader, int side, bool emotionAnimation) {
  // Blocks are filled strictly in order, and the end of the bytes before a block returns what was
  // read so far. That end is no error, but bytes that stop inside a block are.
  FrameExtras extras;
  if (reader.AtEnd()) return extras;
  const std::int32_t judgeLength = reader.ReadInt32();
  if (judgeLength < kJudgeSize) {
    extras.judge.emplace();  // below 195: no judge result, and no bytes follow
  } else {
    if (reader.Remaining() < static_cast<std::size_t>(kJudgeSize)) throw FrameError("The judge block runs past the end of the frame");
    // Filled locally and stored only after both boards have been checked.
    FrameJudge judge;
    for (std::uint8_t& byte : judge.territory) byte = reader.ReadUInt8();
    for (std::uint8_t& byte : judge.finalBoard) byte = reader.ReadUInt8();
    // White is stored before black, as WriteFrameExtras writes them.
    judge.whiteCount = reader.ReadInt16();
    judge.blackCount = reader.ReadInt16();
    judge.whiteTenths = reader.ReadUInt8();
    RequirePackedBoard(judge.territory, "judged territory");
    RequirePackedBoard(judge.finalBoard, "judged final");
    extras.judge.emplace(judge);
  }
  if (reader.AtEnd()) return extras;
  // Created before the flag is read, so a cleared block is present but empty, which differs from
  // an absent one.
  SingleSqure& ownership = extras.ownership.emplace();
  if (ReadAnalysisFlag(reader, side, 4, "ownership")) {
    ownership.assign(side, SingleLine(side));
    for (SingleLine& line : ownership)
      for (float& value : line) value = reader.ReadFloat();
  }
  if (reader.AtEnd()) return extras;
  TSqureInt& emotions = extras.emotions.emplace();
  if (ReadAnalysisFlag(reader, side, 2, "emotion")) {
    emotions.assign(side, TSingleIntLine(side));
    // Values are 16 bits wide in the stream and are widened to 32 bits with their sign.
    for (TSingleIntLine& line : emotions)
      for (std::int32_t& value : line) value = reader.ReadInt16();
  }
  if (reader.AtEnd()) return extras;
  std::vector<FrameAIStep>& steps = extras.aiSteps.emplace();
  const std::int32_t stepCount = reader.ReadInt32();
  if (stepCount > 0) {
    // Dividing what remains avoids multiplying an outside count: with 20 bytes left at most two
    // steps of 8 fit. The same form guards the animation entries below.
    if (static_cast<std::size_t>(stepCount) > reader.Remaining() / kAIStepSize)
      throw FrameError("The suggested moves run past the end of the frame");
    for (std::int32_t i = 0; i < stepCount; ++i) {
      FrameAIStep step;
      step.x = reader.ReadUInt8();
      step.y = reader.ReadUInt8();
      // Passes the two padding bytes that WriteFrameExtras writes as a 16-bit zero.
      reader.Skip(2);
      step.value = reader.ReadFloat();
      steps.push_back(step);
    }
  }
  if (reader.AtEnd()) return extras;
  std::vector<FrameEmotion>& animation = extras.emotionAnimation.emplace();
  const std::int32_t entryCount = reader.ReadInt32();
  // Without the option only the count is read. The list is then present but empty, and the
  // consumed size ends right after the count, before the entries.
  if (entryCount > 0 && emotionAnimation) {
    if (static_cast<std::size_t>(entryCount) > reader.Remaining() / kEmotionEntrySize)
      throw FrameError("The emotion animation block runs past the end of the frame");
    for (std::int32_t i = 0; i < entryCount; ++i) {
      FrameEmotion entry;
      entry.column = reader.ReadUInt8();
      entry.row = reader.ReadUInt8();
      entry.value = reader.ReadInt16();
      animation.push_back(entry);
    }
  }
  return extras;
}

}  // namespace

void WriteCountNumber(std::string& out, int value) {
  if (value < 0) throw FrameError("A move number below 0 cannot be stored in a frame");
  // The final byte is always written and always below 255, since it ends the number: 255 becomes
  // 255, 0 and 600 becomes 255, 255, 90.
  for (; value >= kRun; value -= kRun) out += static_cast<char>(kRun);
  out += static_cast<char>(value);
}

// frame.extras is not written here; a caller that wants those blocks appends the result of
// WriteFrameExtras. The block order must stay the same as in ReadFrame.
std::string WriteFrame(const FrameRecord& frame) {
  ByteWriter writer;
  writer.WriteBytes(std::string_view(reinterpret_cast<const char*>(frame.board.data()), frame.board.size()));
  writer.WriteUInt8(frame.lastX);
  writer.WriteUInt8(frame.lastY);
  WriteBlock(writer, DrawingBlock(frame.drawing));
  WriteBlock(writer, PointsBlock(frame.drawings));
  WriteBlock(writer, GraphBlock(frame.graph));
  WriteBlock(writer, CountBlock(frame.counts));
  return std::move(writer).Take();
}

// Stops at the first absent block even if later ones are set, because the reader knows a block
// only by its place.
std::string WriteFrameExtras(const FrameExtras& extras, int side) {
  ByteWriter writer;
  const auto cells = static_cast<std::size_t>(side);
  // A grid is written only if it has exactly side lines of side values, as the reader derives the
  // value count from the board. Any other shape gets flag 0 and reads back as cleared.
  const auto squareOf = [cells](const auto& board) {
    if (board.size() != cells) return false;
    for (const auto& line : board)
      if (line.size() != cells) return false;
    return true;
  };
  if (!extras.judge) return std::move(writer).Take();
  if (const auto& judge = *extras.judge) {
    writer.WriteInt32(kJudgeSize);
    for (std::uint8_t byte : judge->territory) writer.WriteUInt8(byte);
    for (std::uint8_t byte : judge->finalBoard) writer.WriteUInt8(byte);
    writer.WriteInt16(judge->whiteCount);
    writer.WriteInt16(judge->blackCount);
    writer.WriteUInt8(judge->whiteTenths);
  } else {
    // A length below 195 reads back as a block without a result, and the blocks after it can still
    // follow.
    writer.WriteInt32(0);
  }
  if (!extras.ownership) return std::move(writer).Take();
  const bool ownership = squareOf(*extras.ownership);
  writer.WriteInt32(ownership ? 1 : 0);
  if (ownership)
    for (const SingleLine& line : *extras.ownership)
      for (float value : line) writer.WriteFloat(value);
  if (!extras.emotions) return std::move(writer).Take();
  const bool emotions = squareOf(*extras.emotions);
  writer.WriteInt32(emotions ? 1 : 0);
  // Each value is stored in 16 bits, so only -32768 to 32767 comes back unchanged.
  if (emotions)
    for (const TSingleIntLine& line : *extras.emotions)
      for (std::int32_t value : line) writer.WriteInt16(static_cast<std::int16_t>(value));
  if (!extras.aiSteps) return std::move(writer).Take();
  writer.WriteInt32(static_cast<std::int32_t>(extras.aiSteps->size()));
  for (const FrameAIStep& step : *extras.aiSteps) {
    writer.WriteUInt8(step.x);
    writer.WriteUInt8(step.y);
    // Fills the step up to 8 bytes, the size the reader counts with.
    writer.WriteInt16(0);
    writer.WriteFloat(step.value);
  }
  if (!extras.emotionAnimation) return std::move(writer).Take();
  writer.WriteInt32(static_cast<std::int32_t>(extras.emotionAnimation->size()));
  for (const FrameEmotion& entry : *extras.emotionAnimation) {
    writer.WriteUInt8(entry.column);
    writer.WriteUInt8(entry.row);
    writer.WriteInt16(entry.value);
  }
  return std::move(writer).Take();
}

// Needs both length fields, even when the blocks are empty; bytes after the second block are left
// alone.
FrameDrawingBlocks ReadDrawingBlocks(std::string_view bytes) {
  ByteReader reader(bytes);
  FrameDrawingBlocks blocks;
  try {
    blocks.drawing = ReadDrawingBlock(ReadBlock(reader, bytes, "drawing"));
    blocks.drawings = ReadPointsBlock(ReadBlock(reader, bytes, "points"));
  } catch (const PlatformError&) {
    throw FrameError("The frame ends inside one of its drawing blocks");
  }
  return blocks;
}

FrameRecord ReadFrame(std::string_view bytes, FrameReadOptions options, std::size_t* consumed) {
  FrameRecord frame;
  ByteReader reader(bytes);
  try {
    // Board and last move have fixed sizes, 95 + 2 bytes, so one test covers both.
    if (reader.Remaining() < frame.board.size() + 2) throw FrameError("The frame ends inside its board");
    for (std::uint8_t& byte : frame.board) byte = reader.ReadUInt8();
    // An unusable board ends the read here. The side found is needed later, because the analysis
    // grids do not store their own size.
    const int side = RequirePackedBoard(frame.board, "position");
    frame.lastX = reader.ReadUInt8();
    frame.lastY = reader.ReadUInt8();
    frame.drawing = ReadDrawingBlock(ReadBlock(reader, bytes, "drawing"));
    frame.drawings = ReadPointsBlock(ReadBlock(reader, bytes, "points"));
    frame.graph = ReadGraphBlock(ReadBlock(reader, bytes, "graph"));
    frame.counts = ReadCountBlock(ReadBlock(reader, bytes, "count"));
    if (options.extras) frame.extras = ReadExtras(reader, side, options.emotionAnimation);
  } catch (const PlatformError&) {
    throw FrameError("The frame ends inside one of its blocks");
  }
  // Set only after a complete read; when an error is thrown the caller's value stays as it was.
  if (consumed) *consumed = reader.Position();
  return frame;
}

}  // namespace qz::frames
