#include "services/notes/login_throttle.h"

#include <algorithm>

#include "services/notes/secrets.h"

namespace qz::notes {
namespace {

// An unknown user id is kept as its digest: an id may be as long as a request's head holds, and
// the table keeps thousands of them for an hour.
std::string UserKey(const std::string& user) { return "user " + Sha256Hex(user); }
std::string AddressKey(const std::string& address) { return "address " + address; }

}  // namespace

LoginThrottle::Clock::duration LoginThrottle::Wait(Counts& counts, const std::string& key, int allowance,
                                                   Clock::time_point now) {
  const auto found = counts.find(key);
  if (found == counts.end()) return Clock::duration::zero();
  const Count& count = found->second;
  if (now - count.last >= rules_.forget_after) {
    counts.erase(found);
    return Clock::duration::zero();
  }
  if (count.failures < allowance) return Clock::duration::zero();
  // The delay doubles with each failure past the allowance; the shift stays small.
  const int doublings = std::min(count.failures - allowance, 30);
  const auto delay = std::min<Clock::duration>(rules_.first_delay * (std::int64_t{1} << doublings),
                                               rules_.longest_delay);
  return std::max(Clock::duration::zero(), count.last + delay - now);
}

void LoginThrottle::Fail(Counts& counts, const std::string& key, Clock::time_point now) {
  // Only the table of other keys is bounded: an account's count is never pushed out.
  const bool bounded = &counts == &others_;
  if (bounded && !counts.contains(key) && counts.size() >= rules_.max_keys) {
    std::erase_if(counts, [&](const auto& entry) { return now - entry.second.last >= rules_.forget_after; });
    if (counts.size() >= rules_.max_keys) {
      counts.erase(std::min_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second.last < b.second.last;
      }));
    }
  }
  Count& count = counts[key];
  ++count.failures;
  count.last = now;
}

LoginThrottle::Clock::duration LoginThrottle::Attempt(const std::string& user, bool account,
                                                      const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Counts& users = account ? accounts_ : others_;
  const std::string user_key = account ? user : UserKey(user);
  const auto wait = std::max(Wait(users, user_key, rules_.user_failures, now),
                             Wait(others_, AddressKey(address), rules_.address_failures, now));
  if (wait > Clock::duration::zero()) return wait;
  Fail(users, user_key, now);
  Fail(others_, AddressKey(address), now);
  return Clock::duration::zero();
}

void LoginThrottle::Succeeded(const std::string& user, const std::string& address) {
  std::lock_guard lock(mutex_);
  accounts_.erase(user);
  others_.erase(UserKey(user));
  const auto found = others_.find(AddressKey(address));
  if (found != others_.end() && --found->second.failures <= 0) others_.erase(found);
}

}  // namespace qz::notes
