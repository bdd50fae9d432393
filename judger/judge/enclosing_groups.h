#pragma once
#include "judger/analysis/board/analysis_types.h"
#include "record/tree/board_common.h"

// Consistency of the verdicts of the iterative judge's rounds. Stones judged dead in one round
// are taken off before the next; the next round's analysis then sees their points as open space
// and may find the group that enclosed them short of eyes and dead too. Both verdicts cannot
// stand: those stones were dead only because that group held them.
namespace qz {

// When the enclosing group is dead, the stones it enclosed are not removed with it. start: the
// position judged; fed: the position of this round (earlier rounds' dead stones gone); next: the
// position the round's verdicts leave, changed in place. Every chain of start missing from fed
// whose neighbouring stones all belong to chains next drops is put back. Boards are square and
// of one size.
void RestoreStonesOfDeadEnclosers(const TSqureBoard& start, const TSqureBoard& fed, TSqureBoard& next);

// Whether next drops a chain of fed whose neighbouring stones all stand among stones (x, y
// pairs), at least one of them: stones that only those stones enclosed.
[[nodiscard]] bool DropsChainEnclosedBy(const TSqureBoard& fed, const TSqureBoard& next, const TPointSet& stones);

}  // namespace qz
