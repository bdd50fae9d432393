#include "services/notes/login_throttle.h"

#include <algorithm>

namespace qz::notes {
namespace {

std::string UserKey(const std::string& user) { return "user " + user; }
std::string AddressKey(const std::string& address) { return "address " + address; }

}  // namespace

LoginThrottle::Clock::duration LoginThrottle::Wait(const std::string& key, int allowance,
                                                   Clock::time_point now) {
  const auto found = counts_.find(key);
  if (found == counts_.end()) return Clock::duration::zero();
  const Count& count = found->second;
  if (now - count.last >= rules_.forget_after) {
    counts_.erase(found);
    return Clock::duration::zero();
  }
  if (count.failures < allowance) return Clock::duration::zero();
  // The delay doubles with each failure past the allowance; the shift stays small.
  const int doublings = std::min(count.failures - allowance, 30);
  const auto delay = std::min<Clock::duration>(rules_.first_delay * (std::int64_t{1} << doublings),
                                               rules_.longest_delay);
  return std::max(Clock::duration::zero(), count.last + delay - now);
}

void LoginThrottle::Fail(const std::string& key, Clock::time_point now) {
  if (!counts_.contains(key) && counts_.size() >= rules_.max_keys) {
    std::erase_if(counts_, [&](const auto& entry) { return now - entry.second.last >= rules_.forget_after; });
    if (counts_.size() >= rules_.max_keys) {
      counts_.erase(std::min_element(counts_.begin(), counts_.end(), [](const auto& a, const auto& b) {
        return a.second.last < b.second.last;
      }));
    }
  }
  Count& count = counts_[key];
  ++count.failures;
  count.last = now;
}

LoginThrottle::Clock::duration LoginThrottle::Attempt(const std::string& user, const std::string& address,
                                                      Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto wait = std::max(Wait(UserKey(user), rules_.user_failures, now),
                             Wait(AddressKey(address), rules_.address_failures, now));
  if (wait > Clock::duration::zero()) return wait;
  Fail(UserKey(user), now);
  Fail(AddressKey(address), now);
  return Clock::duration::zero();
}

void LoginThrottle::Succeeded(const std::string& user, const std::string& address) {
  std::lock_guard lock(mutex_);
  counts_.erase(UserKey(user));
  const auto found = counts_.find(AddressKey(address));
  if (found != counts_.end() && --found->second.failures <= 0) counts_.erase(found);
}

}  // namespace qz::notes
