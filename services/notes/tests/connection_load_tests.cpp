#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "services/notes/tests/service_harness.h"

namespace qz::notes::test {
namespace {

using Clock = std::chrono::steady_clock;

// Idle clients that never send, slow clients that send a request's head a byte at a time, and busy
// clients that ask all the time hold connections together; every well-formed request from another
// client is still answered within a second.
TEST(ConnectionLoad, SlowAndIdleClientsDoNotStallOtherRequests) {
  ServiceHarness service;
  service.Start();
  const std::string session = service.Login("teacher1", kTeacherPassword);
  ASSERT_FALSE(session.empty());
  const std::string list = "/plan/getShareNotes.php?page=1&pagenum=4&sessionid=" + session;

  std::vector<std::unique_ptr<RawConnection>> idle, slow;
  for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<RawConnection>(service.Port()));
  for (int i = 0; i < 50; ++i) {
    slow.push_back(std::make_unique<RawConnection>(service.Port()));
    slow.back()->Send("GET /plan/getSvgList.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  }
  for (const auto& connection : idle) ASSERT_TRUE(connection->Connected());
  for (const auto& connection : slow) ASSERT_TRUE(connection->Connected());

  std::atomic<bool> stop = false;
  // Each slow client sends one more byte of its header well within the per-read timeout.
  std::thread trickle([&] {
    while (!stop) {
      for (const auto& connection : slow) connection->Send("a");
      for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  std::atomic<int> busy_answers = 0;
  std::vector<std::thread> busy;
  for (int i = 0; i < 4; ++i) {
    busy.emplace_back([&] {
      auto client = service.Client();
      client.set_keep_alive(true);
      while (!stop) {
        if (const auto res = client.Get(list.c_str()); res && res->status == 200) ++busy_answers;
      }
    });
  }

  for (int i = 0; i < 20; ++i) {
    auto client = service.Client();
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    const auto start = Clock::now();
    const auto res = client.Get(list.c_str());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    ASSERT_TRUE(res) << "request " << i << " got no answer";
    EXPECT_EQ(res->body.rfind("{\"totalnumber\":", 0), 0u) << res->body;
    EXPECT_LT(took.count(), 1000) << "request " << i;
  }
  EXPECT_GT(busy_answers, 0);

  stop = true;
  trickle.join();
  for (std::thread& thread : busy) thread.join();
  idle.clear();
  slow.clear();
}

}  // namespace
}  // namespace qz::notes::test
