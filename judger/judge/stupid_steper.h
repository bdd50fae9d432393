#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "judger/judging_board.h"
#include "record/tree/board_common.h"

// The weak move chooser: a judging board of its own fed with a copy of a position, analysed and
// asked for one move of a colour, or asked whether a point may be played. It lives for one choice.
// Its board's repetition question ("6") and a move refused by the answer ("7 ...") are passed to
// OnSendOut, which answers them; without OnSendOut the question is answered with an empty text (no
// repetition). Every other message of its board is left alone.
namespace qz {

class TStupidSteper {
 public:
  // A chooser for inputColor on a copy of inBoard (none for a board without rows). pPoint is the
  // forbidden point (column in the high nibble, row in the low one; 255 none), _rank the strength
  // and thetype the way of choosing, as the judging board's GetStupidStep takes them.
  TStupidSteper(const TSqureBoard& inBoard, std::uint8_t inputColor, std::uint8_t pPoint, std::uint8_t _rank,
                std::uint8_t thetype);
  TStupidSteper(const TStupidSteper&) = delete;
  TStupidSteper& operator=(const TStupidSteper&) = delete;

  // Analyses the position and chooses (and plays on its own board) a move; 255/255 without a board.
  void DOStep();
  // The trial placement of a stone of inColor at the 0-based point; false without a board.
  [[nodiscard]] bool CanDoStep(int X, int Y, std::uint8_t inColor);
  // The chosen point: 255/255 for none, X 250 for a pass.
  void GetOut(std::uint8_t& OutX, std::uint8_t& OutY) const;
  // The chooser's position (empty without a board).
  [[nodiscard]] const TSqureBoard& GetOutBoard() const;

  TSendOut OnSendOut;

 private:
  void HandleMessage(std::string& message);
  void Hook();

  std::uint8_t playType;
  int Size = 0;
  std::uint8_t _pPoint;
  std::uint8_t Rank;
  std::unique_ptr<TAIaliasRealBoard> CurrentBoard;
  TSqureBoard OriBoard;
  std::uint8_t inColor;
  std::uint8_t RX = 255;
  std::uint8_t RY = 255;
};

}  // namespace qz
