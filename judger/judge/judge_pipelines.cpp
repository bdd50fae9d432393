#include "judger/judge/judge_pipelines.h"

#include <cstdio>
#include <iostream>

#include "judger/judge/inner_ai.h"
#include "judger/judge/move_intake.h"
#include "judger/judge/old_judger_for_server.h"
#include "judger/judge_error.h"
#include "platform/text.h"

namespace qz {
namespace {

enum class RecordLayout : std::uint8_t { Prisoners199, NotDefined196 };

std::int16_t Low16(int value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)); }

void AppendInt16(std::vector<std::uint8_t>& out, int value) {
  const auto bits = static_cast<std::uint16_t>(value & 0xFFFF);
  out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void CheckSize(int size) {
  if (!JudgedBoardSize(size)) throw JudgeError("The judge takes boards of 3 to 19 lines, not " + std::to_string(size));
}

std::vector<std::uint8_t> WriteRecord(const TOldJudgerForServer& judge, RecordLayout layout) {
  std::vector<std::uint8_t> out;
  out.reserve(kResult199Size);
  const TSelfDefinedData mu = PackBoard95(judge.GetTheMu());
  const TSelfDefinedData final = PackBoard95(judge.GetTheFinal());
  out.insert(out.end(), mu.begin(), mu.end());
  out.insert(out.end(), final.begin(), final.end());
  AppendInt16(out, judge.WhiteMu());
  AppendInt16(out, judge.BlackMu());
  if (layout == RecordLayout::NotDefined196) {
    AppendInt16(out, judge.NotDefined());
  } else {
    out.push_back(0);
    AppendInt16(out, judge.BlackDead());  // white's prisoners: the black stones it took
    AppendInt16(out, judge.WhiteDead());
  }
  return out;
}

TLastCounts CountsOf(const TOldJudgerForServer& judge) { return {Low16(judge.BlackMu()), Low16(judge.WhiteMu())}; }

// Judges the replayed game on the position the engine's data leaves: the replay without the
// stones its ownership calls dead.
void JudgeAIFinal(TinnerAI& ai, std::string_view recordText, int size, TOldJudgerForServer& judge) {
  TSqureBoard aiFinal = MakeSqureBoard(size);
  ai.FillAIFinal(aiFinal);
  judge.CreateBoard(size);
  judge.ReceiveString(recordText);
  judge.MakeJudge(aiFinal);
}

TPipelineResult JudgeWithAIStream(std::string_view recordText, int size, std::span<const std::uint8_t> aiData,
                                  bool withPolicy) {
  CheckSize(size);
  TinnerAI ai;
  ai.CreateBoard(size);
  ai.ReceiveString(recordText);
  ai.ReceiveAIData(aiData, withPolicy);
  TOldJudgerForServer judge;
  JudgeAIFinal(ai, recordText, size, judge);
  return {WriteRecord(judge, RecordLayout::Prisoners199), CountsOf(judge)};
}

void PrintLine(const std::string& line) {
  std::cout << line << '\n';
  std::cout.flush();
}

}  // namespace

TPipelineResult JudgeMovesWithAIFinal(std::string_view recordText, int size, std::span<const std::uint8_t> aiData) {
  TPipelineResult result = JudgeWithAIStream(recordText, size, aiData, true);
  result.Record.clear();
  return result;
}

TPipelineResult JudgeWithPolicyAndOwnership(std::string_view recordText, int size,
                                            std::span<const std::uint8_t> aiData) {
  return JudgeWithAIStream(recordText, size, aiData, true);
}

TPipelineResult JudgeWithOwnershipFloats(std::string_view recordText, int size, std::span<const std::uint8_t> aiData) {
  return JudgeWithAIStream(recordText, size, aiData, false);
}

TPipelineResult JudgeWithOwnershipBytes(std::string_view recordText, int size,
                                        std::span<const std::uint8_t> ownership) {
  CheckSize(size);
  PrintLine("DoAJudgeWithOwnership in so");
  TinnerAI ai;
  ai.CreateBoard(size);
  ai.ReceiveString(recordText);
  ai.ReadOwnerShipData(ownership);
  TOldJudgerForServer judge;
  JudgeAIFinal(ai, recordText, size, judge);
  PrintLine("the old judge result " + std::to_string(Low16(judge.BlackMu())) + ", " +
            std::to_string(Low16(judge.WhiteMu())) + ", " + std::to_string(Low16(judge.NotDefined())));
  return {WriteRecord(judge, RecordLayout::NotDefined196), CountsOf(judge)};
}

TPipelineResult JudgeWithOwnershipBytesV2(std::string_view recordText, int size,
                                          std::span<const std::uint8_t> ownership) {
  CheckSize(size);
  if (recordText.empty()) return JudgeMovesOnly(recordText, size);
  TOldJudgerForServer judge;
  judge.CreateBoard(size);
  judge.ReceiveString(recordText);
  judge.FeedOwnerShip(ReadOwnershipBytes(ownership, size, false));
  return {WriteRecord(judge, RecordLayout::Prisoners199), std::nullopt};
}

std::string JudgeOwnershipSummary(std::string_view recordText, int size, const TSingleSqure& ownership) {
  CheckSize(size);
  if (recordText.empty()) return "0|0|0|0|0|0";
  TOldJudgerForServer judge;
  judge.CreateBoard(size);
  judge.ReceiveString(recordText);
  judge.FeedOwnerShip(ownership);
  // snprintf writes the decimal separator of the process's locale.
  char text[160];
  std::snprintf(text, sizeof text, "%d|%d|%d|%d|%d|%d|%.2f|%.2f", judge.BlackMu(), judge.WhiteMu(), judge.NotDefined(),
                judge.AIBlackMu(), judge.AIWhiteMu(), judge.NotDefinedFromAI(), static_cast<double>(judge.AIBlackZi()),
                static_cast<double>(judge.AIWhiteZi()));
  return text;
}

TPipelineResult JudgeMovesOnly(std::string_view recordText, int size) {
  CheckSize(size);
  TOldJudgerForServer judge;
  judge.CreateBoard(size);
  judge.ReceiveStringAndDoJudge(recordText);
  return {WriteRecord(judge, RecordLayout::Prisoners199), std::nullopt};
}

}  // namespace qz
