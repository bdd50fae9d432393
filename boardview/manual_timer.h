#pragma once
#include <functional>

#include "boardview/board_view_host.h"

namespace qz {

// A timer that ticks only when Fire is called: the view's timers where no event loop drives
// them (tests, views that are never shown).
class ManualBoardTimer : public BoardTimer {
 public:
  // A disabled timer of the given interval running onTick.
  ManualBoardTimer(int intervalMs, std::function<void()> onTick);

  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  [[nodiscard]] bool Enabled() const override { return enabled_; }
  [[nodiscard]] int Interval() const override { return interval_; }

  // One tick, when enabled; true when it ran.
  bool Fire();

 private:
  int interval_;
  std::function<void()> onTick_;
  bool enabled_ = false;
};

// A factory of ManualBoardTimer.
[[nodiscard]] BoardTimerFactory ManualTimerFactory();

}  // namespace qz
