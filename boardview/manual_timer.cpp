/*
 * Ticks run inside Fire on the caller's stack, and the interval is stored but never waited for.
 */
#include "boardview/manual_timer.h"

#include <utility>

namespace qz {

ManualBoardTimer::ManualBoardTimer(int intervalMs, std::function<void()> onTick)
    : interval_(intervalMs), onTick_(std::move(onTick)) {}

// The timer stays enabled afterwards, and true is given even without a callback.
bool ManualBoardTimer::Fire() {
  if (!enabled_) return false;
  if (onTick_) onTick_();
  return true;
}

BoardTimerFactory ManualTimerFactory() {
  return [](int intervalMs, std::function<void()> onTick) -> std::unique_ptr<BoardTimer> {
    return std::make_unique<ManualBoardTimer>(intervalMs, std::move(onTick));
  };
}

}  // namespace qz
