// The exported C interface of libQZJudger.so (include/qzjudger.h). Every export runs under the
// library's one lock, catches everything and returns its failure value; the board size is checked
// before anything is made. Results go to the calling thread's own buffers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "judger/exports/library_state.h"
#include "judger/judge/judge_pipelines.h"
#include "judger/judge/move_intake.h"
#include "judger/judge_error.h"
#include "platform/ansi_codec.h"
#include "platform/base64.h"
#include "platform/bom.h"
#include "platform/file_io.h"
#include "platform/serialised_call.h"
#include "platform/text.h"

#define QZJUDGER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using qz::judger::Library;
using qz::judger::ThreadResults;

// Runs an export's body under the lock; failure is its answer to any error.
template <typename Result, typename Body>
Result Serialised(Result failure, Body body) {
  return qz::SerialisedCall(qz::judger::ExportLock(), std::move(failure), body);
}

constexpr std::uint32_t kSizeByte = 0xFF;

// The bytes of an argument; a negative length or a missing address with bytes is refused.
std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::int32_t length) {
  if (length < 0 || (data == nullptr && length > 0)) throw qz::JudgeError("Bad address or length");
  if (length == 0) return {};
  return {data, static_cast<std::size_t>(length)};
}

int SizeOfLowByte(std::uint32_t boardSize) {
  const int size = static_cast<int>(boardSize & kSizeByte);
  if (!qz::JudgedBoardSize(size)) throw qz::JudgeError("Bad board size");
  return size;
}

// The record text of the game in move triplets, checked on a board of the given size.
std::string RecordTextOfTriplets(const std::uint8_t* moves, std::int32_t movesLen, int size) {
  return qz::GameRecordText(Bytes(moves, movesLen), size);
}

// Runs a pipeline over move triplets; its record goes to the shared result buffer and its
// counts, when it keeps them, become the last counts.
template <typename Pipeline>
const std::uint8_t* JudgeTriplets(const std::uint8_t* moves, std::int32_t movesLen, std::uint32_t boardSize,
                                  Pipeline pipeline) {
  return Serialised<const std::uint8_t*>(nullptr, [&] {
    const int size = SizeOfLowByte(boardSize);
    const qz::TPipelineResult result = pipeline(RecordTextOfTriplets(moves, movesLen, size), size);
    if (result.LastCounts) Library().LastCounts = *result.LastCounts;
    return ThreadResults().Result.Set(result.Record);
  });
}

// The comma list of a 199-byte record judged from record text. The last node counts whether or
// not a ";" closes it.
std::string CommaListOf(const std::string& recordText, int size) {
  const std::string_view text = qz::TrimView(recordText);
  const bool open = !text.empty() && !text.ends_with(';');
  const qz::TPipelineResult result = qz::JudgeMovesOnly(open ? std::string(text) + ";" : recordText, size);
  std::string list;
  for (std::uint8_t byte : result.Record) {
    if (!list.empty()) list += ',';
    list += std::to_string(byte);
  }
  return list;
}

std::u16string TextArgument(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// The most bytes a file of record text may hold: 256 for each move of the longest game. A node of
// the judging style ("B[PD];") takes six characters, and a finished game's node with a comment and
// a line break stays well below 64, each character at most 4 bytes in any encoding. A longer file
// is refused before it is read, so that its size costs no memory.
constexpr std::uint64_t kMostGameFileBytes = std::uint64_t{qz::kMostGameMoves} * 256;

// The record text of a game file: decoded by its byte-order mark, or else in the system's code
// page (asked for only then), its lines joined with CR LF and trimmed.
std::string GameFileText(const std::filesystem::path& path) {
  const std::string bytes = qz::ReadFileStart(path, kMostGameFileBytes + 1);
  if (bytes.size() > kMostGameFileBytes) throw qz::JudgeError("The file is longer than a game's record text");
  return qz::Trim(qz::JoinLines(qz::DecodeTextFile(bytes, &qz::AnsiCodec::System), "\r\n"));
}

}  // namespace

QZJUDGER_EXPORT const std::uint8_t* DoAJudge(const std::uint8_t* moves, std::int32_t movesLen, std::uint32_t boardSize,
                                             const std::uint8_t* aiData, std::int32_t aiLen) {
  return Serialised<const std::uint8_t*>(nullptr, [&] {
    const int size = SizeOfLowByte(boardSize);
    const qz::TPipelineResult result =
        qz::JudgeMovesWithAIFinal(RecordTextOfTriplets(moves, movesLen, size), size, Bytes(aiData, aiLen));
    Library().LastCounts = *result.LastCounts;
    const std::string text =
        std::to_string(Library().LastCounts.Black) + "`" + std::to_string(Library().LastCounts.White);
    return ThreadResults().Result.Set(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  });
}

QZJUDGER_EXPORT const std::uint8_t* DoAJudgeWithoutAI(const std::uint8_t* moves, std::int32_t movesLen,
                                                      std::uint32_t boardSize) {
  return JudgeTriplets(moves, movesLen, boardSize,
                       [](const std::string& text, int size) { return qz::JudgeMovesOnly(text, size); });
}

QZJUDGER_EXPORT const std::uint8_t* DoAJudgeWithAI_ANPN(const std::uint8_t* moves, std::int32_t movesLen,
                                                        std::uint32_t boardSize, const std::uint8_t* aiData,
                                                        std::int32_t aiLen) {
  return JudgeTriplets(moves, movesLen, boardSize, [&](const std::string& text, int size) {
    return qz::JudgeWithPolicyAndOwnership(text, size, Bytes(aiData, aiLen));
  });
}

QZJUDGER_EXPORT const std::uint8_t* DoAJudgeWithAI_AN(const std::uint8_t* moves, std::int32_t movesLen,
                                                      std::uint32_t boardSize, const std::uint8_t* aiData,
                                                      std::int32_t aiLen) {
  return JudgeTriplets(moves, movesLen, boardSize, [&](const std::string& text, int size) {
    return qz::JudgeWithOwnershipFloats(text, size, Bytes(aiData, aiLen));
  });
}

QZJUDGER_EXPORT const std::uint8_t* DoAJudgeWithOwnershipData(const std::uint8_t* moves, std::int32_t movesLen,
                                                              std::uint32_t boardSize, const std::uint8_t* aiData,
                                                              std::int32_t aiLen) {
  return JudgeTriplets(moves, movesLen, boardSize, [&](const std::string& text, int size) {
    return qz::JudgeWithOwnershipBytes(text, size, Bytes(aiData, aiLen));
  });
}

QZJUDGER_EXPORT const std::uint8_t* DoAJudheWithOwnership_V2(const std::uint8_t* moves, std::int32_t movesLen,
                                                             std::uint32_t boardSize, const std::uint8_t* aiData,
                                                             std::int32_t aiLen) {
  return JudgeTriplets(moves, movesLen, boardSize, [&](const std::string& text, int size) {
    return qz::JudgeWithOwnershipBytesV2(text, size, Bytes(aiData, aiLen));
  });
}

QZJUDGER_EXPORT char* DoAJudgeWithOwnershipData_New(const std::uint8_t* movesUtf8, std::int32_t movesLen,
                                                    const float* ownership, std::int32_t boardSize) {
  return Serialised<char*>(nullptr, [&]() -> char* {
    if (!qz::JudgedBoardSize(boardSize)) return nullptr;
    // The move text is read as characters; a game's text is ASCII, checked as move triplets.
    const std::string recordText = qz::MoveTextToRecordText(qz::GameTriplets(Bytes(movesUtf8, movesLen), boardSize));
    const std::int32_t points = boardSize * boardSize;
    const std::span<const std::uint8_t> floats =
        Bytes(reinterpret_cast<const std::uint8_t*>(ownership), static_cast<std::int32_t>(points * sizeof(float)));
    const std::string text =
        qz::JudgeOwnershipSummary(recordText, boardSize, qz::ReadReversedOwnership(floats, boardSize));
    auto* block = static_cast<char*>(std::malloc(text.size() + 1));
    if (block == nullptr) return nullptr;
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
  });
}

QZJUDGER_EXPORT void GetMuInfoWithAI(const std::uint8_t* moves, std::int32_t movesLen) {
  // The moves are read and discarded; nothing reaches the host.
  Serialised(0, [&] {
    static_cast<void>(qz::MoveTripletsToRecordText(Bytes(moves, movesLen)));
    return 0;
  });
}

QZJUDGER_EXPORT void GetJudgerAndNextStepWithAI(const std::uint8_t* moves, std::int32_t movesLen) {
  GetMuInfoWithAI(moves, movesLen);
}

QZJUDGER_EXPORT const char16_t* DoJudgeForCocos(const char16_t* movesText, std::uint32_t boardSize) {
  return Serialised<const char16_t*>(nullptr, [&] {
    qz::judger::WriteShapeTablesOnce();
    const int size = SizeOfLowByte(boardSize);
    std::u16string& text = ThreadResults().CocosText;
    text = qz::Utf8ToUtf16(CommaListOf(qz::Utf16ToUtf8(TextArgument(movesText)), size));
    return text.c_str();
  });
}

QZJUDGER_EXPORT const std::uint8_t* DoJudgeForCocosFromFile(const char16_t* pathText, std::uint32_t boardSize) {
  static constexpr std::string_view kError = "error";
  const std::string result = Serialised(std::string(kError), [&] {
    qz::judger::WriteShapeTablesOnce();
    const int size = SizeOfLowByte(boardSize);
    const std::filesystem::path path(
        qz::Base64Decode(qz::Utf16ToUtf8(TextArgument(pathText), qz::InvalidSequence::Reject)));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::string(kError);
    const std::string list = CommaListOf(GameFileText(path), size);
    return std::to_string(list.size()) + "`" + list;
  });
  try {
    return ThreadResults().FileResult.Set(
        std::span(reinterpret_cast<const std::uint8_t*>(result.data()), result.size()));
  } catch (...) {
    return nullptr;
  }
}

QZJUDGER_EXPORT void TestPro() {}

QZJUDGER_EXPORT void DoTest() {}
