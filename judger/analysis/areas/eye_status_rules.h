#pragma once
#include <array>

#include "judger/analysis/board/analysis_types.h"

// The rules that decide the eye status of a valued area, keyed on its size, whether it is closed
// or open, its open points and its parent dragons. The closed rules C1 to C6 (several parents)
// and the open rules O1 to O7 look at the stones around the region's points; C5 and C6 also look
// the region's shape up in the five- and six-point key tables.
namespace qz {

class TValuedArea;

// A table of eye statuses by the number of key points (rows 1 to 4) and the number of those
// that are solid (columns 0 to 4), as the five- and six-point rules read their key tables.
using TKeyVerdicts = std::array<std::array<TEyeStatus, 5>, 4>;

// One decision of one area's eye status. The rules read the board of colours once, through the
// area's board callback; a rule that needs it answers ESNotDefined without one.
class TEyeStatusRules {
 public:
  explicit TEyeStatusRules(TValuedArea& area);

  // The eye status of the area; stored is set false for the answers that must not be kept (no
  // parent dragon, or a closed single-parent region that gives no cut-out).
  TEyeStatus Decide(bool& stored);

  // The region's point counts the rules read: points that pass the cut test, the false-eye test
  // and the owned test, and the sum of the opponent's contact counts.
  struct TPointTally {
    int cuts = 0;
    int falseEyes = 0;
    int owned = 0;
    int contacts = 0;
  };

 private:
  TEyeStatus ClosedOneParent(bool& stored);
  TEyeStatus ClosedOnePoint();  // rule C1
  TEyeStatus ClosedTwoPoints();
  TEyeStatus ClosedThreePoints();
  TEyeStatus ClosedFourPoints();
  TEyeStatus ClosedFivePoints();
  TEyeStatus ClosedSixPoints();
  TEyeStatus OpenOnePoint();  // rule O1
  TEyeStatus OpenTwoPoints();
  TEyeStatus OpenThreePoints();
  TEyeStatus OpenFourPoints();
  TEyeStatus OpenFivePoints();
  TEyeStatus OpenSixPoints();
  TEyeStatus OpenSevenPoints();

  // The answer of the key tables for the region, or of the straight-line end test.
  TEyeStatus KeyTableVerdict(const TKeyVerdicts& verdicts);
  TEyeStatus StraightEndsVerdict(int ax, int ay, int bx, int by) const;

  [[nodiscard]] TPointTally Tally() const;
  [[nodiscard]] bool Cut(int x, int y) const;
  [[nodiscard]] bool FalseEye(int x, int y) const;
  [[nodiscard]] bool Owned(int x, int y) const;
  [[nodiscard]] bool Occupiable(int x, int y) const;
  [[nodiscard]] int Contacts(int x, int y) const;
  [[nodiscard]] bool OwnStone(int x, int y) const;
  [[nodiscard]] bool OpponentStone(int x, int y) const;
  [[nodiscard]] bool Empty(int x, int y) const;
  // Whether the liberty count of some parent dragon passes the test.
  [[nodiscard]] bool AnyParentQi(bool (*test)(int qi)) const;
  // Whether some parent has one liberty on the edge, or two with one on the edge and the other
  // not owned.
  [[nodiscard]] bool ParentShortAtEdge() const;
  [[nodiscard]] int X(int i) const;
  [[nodiscard]] int Y(int i) const;
  [[nodiscard]] int Parents() const;
  [[nodiscard]] bool Straight() const { return dx_ == 0 || dy_ == 0; }
  [[nodiscard]] bool Box(int w, int h) const { return dx_ == w && dy_ == h; }

  TValuedArea& area_;
  TSqureBoard board_;
  int n_ = 0;   // the number of points
  int c_ = 0;   // the area's colour
  int o_ = 0;   // the opponent colour
  int dx_ = 0;  // box width less one
  int dy_ = 0;  // box height less one
  int openPoints_ = 0;
};

// One step down the eye grades: ESMore to ESOneSemi, ESOneSemi to ESOne, ESOne to ESSemi, ESSemi to
// ESNone; other values stay.
[[nodiscard]] TEyeStatus StepDownEyeStatus(TEyeStatus status);

}  // namespace qz
