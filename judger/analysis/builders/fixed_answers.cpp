// Operations of the judging board whose answer does not depend on the position: a judging round
// or a host may call them, and they leave the analysis as it is.
#include "judger/judging_board.h"

namespace qz {

void TAIaliasRealBoard::FirstStep() {}

void TAIaliasRealBoard::ClearCPatterns() {}

TLoosePattern* TAIaliasRealBoard::MostInnerPattern(const TLoosePattern* /*KeyP*/) const { return nullptr; }

TByteArray TAIaliasRealBoard::BlankPointsWithOutCArea() const { return {}; }

}  // namespace qz
