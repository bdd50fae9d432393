#pragma once
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "record/print/message_sink.h"
#include "record/print/print_board.h"

namespace qz::test {

// Records the messages shown while it is installed.
class RecordingSink final : public MessageSink {
 public:
  RecordingSink() { SetMessageSink(this); }
  ~RecordingSink() override { SetMessageSink(nullptr); }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  void ShowMessage(const QString& text) override { messages.push_back(text); }

  QStringList messages;
};

// The header lines of a print text as the record writes them.
struct PrintHeader {
  std::string boardSize = "19";
  std::string date = "2006-05-30";
  std::string white = "GNU Go";
  std::string black = "Crazy Stone";
  std::string place = "Turin";
  std::string match = "Computer Olympiad";
  std::string result = "W+";
};

// A print text: the eleven header lines, each ending in CR LF, then the moves.
[[nodiscard]] std::string PrintText(const PrintHeader& header, std::string_view moves);

// Alternating moves "B[..];W[..];…" over the given points, black first.
[[nodiscard]] std::string AlternatingMoves(const std::vector<std::string>& points, int count);

// The print text of an SGF game: imported, loaded into a game record with header's texts, and
// written by the record. moves receives the number of nodes of its main line.
[[nodiscard]] std::string PrintTextOfSgf(const std::filesystem::path& file, const PrintHeader& header, int& moves);

// The points of a diagram board as rows of numbers, top row first, as Draw places them:
// "." for an empty point, "X" and "O" for black and white setup stones.
[[nodiscard]] std::string NumberDiagram(const TPrintBoard& board);

// Output of a command line (stdout only); empty when it cannot be run.
[[nodiscard]] std::string Run(const std::string& command);


}  // namespace qz::test
