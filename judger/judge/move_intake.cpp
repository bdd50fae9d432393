#include "judger/judge/move_intake.h"

#include <array>
#include <bit>
#include <cmath>
#include <optional>

#include "judger/judge_error.h"
#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/tree/move_text.h"
#include "record/tree/node_text_style.h"

namespace qz {
namespace {

constexpr std::size_t kGroup = 3;
constexpr float kSmallest = 0.01F;
constexpr float kPolicyScale = 20;
constexpr int kPolicyExtraSize = 19;
constexpr int kByteCentre = 100;
constexpr int kByteNegativeBase = 200;
constexpr float kByteScale = 100;

TSingleSqure ZeroSquare(int size) {
  return TSingleSqure(static_cast<std::size_t>(size), TDynSingle(static_cast<std::size_t>(size), 0.0F));
}

// A group (colour letter, two point letters) as the game's record text spells it, or none when it
// is no move on a size x size board: it reads as record text does, so a triplet means what the
// same move means in a record text. A pass or a marker is decided by its first point letter
// alone, so the byte after it is written as that letter again: no byte of the record text's own
// syntax (";", "<") that followed it can change how the text reads.
std::optional<std::array<char, kGroup>> GameMove(std::span<const std::uint8_t> group, int size) {
  std::array<char, kGroup> move = {static_cast<char>(group[0]), static_cast<char>(group[1]),
                                   static_cast<char>(group[2])};
  const std::array<char, 4> text = {move[0], '[', move[1], move[2]};
  const std::optional<TMoveOfText> read = ParseMoveText(std::string_view(text.data(), text.size()),
                                                        TNodeTextStyle::Judging);
  if (!read) return std::nullopt;
  if (read->y == kHandicapRow) return move;
  // Column V, the last line of the largest board, lies off every board the library judges: the
  // replay reads it as a marker.
  if (read->y > kLastPointRow || read->x == kMaxBoardSize) {
    move[2] = move[1];
    return move;
  }
  if (read->x >= 1 && read->x <= size && read->y >= 1 && read->y <= size) return move;
  return std::nullopt;
}

}  // namespace

std::string GameTriplets(std::span<const std::uint8_t> moves, int size) {
  std::string game;
  std::size_t end = 0;
  while (end + kGroup <= moves.size() && moves[end] != 'b' && moves[end] != 'w') {
    const auto move = GameMove(moves.subspan(end, kGroup), size);
    if (!move)
      throw JudgeError("Move " + std::to_string(end / kGroup + 1) + " is no move on a board of " +
                       std::to_string(size) + " lines");
    end += kGroup;
    if (end / kGroup > kMostGameMoves)
      throw JudgeError("A game holds at most " + std::to_string(kMostGameMoves) + " moves");
    game.append(move->begin(), move->end());
  }
  return game;
}

std::string GameRecordText(std::span<const std::uint8_t> moves, int size) {
  const std::string game = GameTriplets(moves, size);
  return MoveTripletsToRecordText(std::span(reinterpret_cast<const std::uint8_t*>(game.data()), game.size()));
}

std::string MoveTripletsToRecordText(std::span<const std::uint8_t> moves) {
  std::string text;
  text.reserve(moves.size() * 2);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    text.push_back(static_cast<char>(moves[i]));
    if (i % kGroup == 0) text.push_back('[');
    if (i % kGroup == kGroup - 1) text += "];";
  }
  return text;
}

std::string MoveTextToRecordText(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8, InvalidSequence::Replace);
  std::u16string text;
  for (std::size_t i = 0; i + kGroup <= units.size(); i += kGroup) {
    text += units[i];
    text += u'[';
    text += units.substr(i + 1, 2);
    text += u"];";
  }
  return Utf16ToUtf8(text, InvalidSequence::Replace);
}

float TFloatReader::Next() {
  if (pos_ + 4 > bytes_.size()) {
    pos_ = bytes_.size();
    return 0;
  }
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return std::bit_cast<float>(bits);
}

float OwnershipValue(float value, float sign) {
  if (std::isnan(value) || std::abs(value) < kSmallest) return 0;
  return value * sign;
}

float PolicyValue(float value) { return std::abs(value) >= kSmallest ? std::abs(value) * kPolicyScale : 0; }

float OwnershipOfByte(std::uint8_t c) {
  const int v = c > kByteCentre ? c - kByteNegativeBase : c;
  return static_cast<float>(v) / kByteScale;
}

std::size_t AIDataStreamFloats(int size, bool withPolicy) {
  const std::size_t points = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  if (!withPolicy) return points;
  return 2 * points + (size == kPolicyExtraSize ? 1 : 0);
}

TAIData ReadAIDataStream(std::span<const std::uint8_t> data, int size, bool withPolicy, float ownershipSign) {
  TFloatReader reader(data);
  TAIData ai;
  if (withPolicy) {
    ai.Policy = ZeroSquare(size);
    for (TDynSingle& row : ai.Policy)
      for (float& v : row) v = PolicyValue(reader.Next());
    if (size == kPolicyExtraSize) static_cast<void>(reader.Next());
  }
  ai.Ownership = ZeroSquare(size);
  for (TDynSingle& row : ai.Ownership)
    for (float& v : row) v = OwnershipValue(reader.Next(), ownershipSign);
  return ai;
}

TSingleSqure ReadOwnershipBytes(std::span<const std::uint8_t> data, int size, bool floor) {
  TSingleSqure square = ZeroSquare(size);
  std::size_t pos = 0;
  for (TDynSingle& row : square)
    for (float& v : row) {
      if (pos >= data.size()) return square;
      v = OwnershipOfByte(data[pos++]);
      if (floor && std::abs(v) < kSmallest) v = 0;
    }
  return square;
}

TSingleSqure ReadReversedOwnership(std::span<const std::uint8_t> data, int size) {
  TFloatReader reader(data);
  TSingleSqure square = ZeroSquare(size);
  for (int y = size - 1; y >= 0; --y)
    for (float& v : square[static_cast<std::size_t>(y)]) v = OwnershipValue(reader.Next(), 1);
  return square;
}

}  // namespace qz
