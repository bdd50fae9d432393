#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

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

// Connections that each send their head one byte every 2 s, from many addresses and more of them
// than there are workers, hold no worker: a login and a note list are answered at once meanwhile.
TEST(ConnectionLoad, ThreeHundredSlowHeadsLeaveLoginsAnswered) {
  ServiceHarness service;
  service.Start();
  const std::string session = service.Login("teacher1", kTeacherPassword);
  ASSERT_FALSE(session.empty());

  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 300; ++i) {
    slow.push_back(std::make_unique<RawConnection>(service.Port(), "127.0.0." + std::to_string(2 + i % 30)));
    ASSERT_TRUE(slow.back()->Connected()) << i;
    slow.back()->Send("G");
  }
  std::atomic<bool> stop = false;
  std::thread trickle([&] {
    const std::string head = "ET /plan/getSvgList.php HTTP/1.1\r\nX-Slow: ";
    for (std::size_t sent = 0; !stop; ++sent) {
      for (int i = 0; i < 40 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      for (const auto& connection : slow) connection->Send(std::string(1, head[sent % head.size()]));
    }
  });

  // Each answer within 5 s, or none.
  auto client = [&service] {
    httplib::Client client = service.Client();
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    return client;
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Login(client(), "teacher1", kTeacherPassword).size(), 64u) << "login " << i;
    const auto list = client().Get(("/plan/getShareNotes.php?page=1&pagenum=4&sessionid=" + session).c_str());
    EXPECT_TRUE(list && list->body.starts_with("{\"totalnumber\":")) << "list " << i;
  }
  stop = true;
  trickle.join();
}

// A head that keeps coming, a byte well within each read's time-out, is still cut off once the
// head's own time has passed.
TEST(ConnectionLoad, EachRequestHeadHasADeadlineOfItsOwn) {
  ServiceHarness service;
  service.Start();
  RawConnection connection(service.Port());
  ASSERT_TRUE(connection.Connected());
  const auto start = Clock::now();
  const bool closed = WaitUntil([&] {
    connection.Send("a");
    return connection.ClosedByService();
  }, std::chrono::seconds(15));
  EXPECT_TRUE(closed);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

// One address keeps at most 32 connections waiting: a new one closes that address's oldest at once,
// so a client of the address that sends its request whole is answered, and other addresses'
// connections stay.
TEST(ConnectionLoad, EachAddressHoldsABoundedNumberOfConnections) {
  ServiceHarness service;
  service.Start();
  std::vector<std::unique_ptr<RawConnection>> other, crowd;
  auto open = [&service](std::vector<std::unique_ptr<RawConnection>>& into, const char* from, int count) {
    for (int i = 0; i < count; ++i) {
      into.push_back(std::make_unique<RawConnection>(service.Port(), from));
      into.back()->Send("GET /plan/getSvgList.php HTTP/1.1\r\n");
    }
  };
  open(other, "127.0.0.6", 10);
  open(crowd, "127.0.0.5", 100);
  auto closed = [](const std::vector<std::unique_ptr<RawConnection>>& connections, std::size_t from, std::size_t to) {
    return std::count_if(connections.begin() + static_cast<std::ptrdiff_t>(from),
                         connections.begin() + static_cast<std::ptrdiff_t>(to),
                         [](const auto& connection) { return connection->ClosedByService(); });
  };
  // Well before the heads' own deadline.
  EXPECT_TRUE(WaitUntil([&] { return closed(crowd, 0, 68) == 68; }, std::chrono::seconds(3)));
  EXPECT_EQ(closed(crowd, 68, 100), 0);
  EXPECT_EQ(closed(other, 0, 10), 0);

  RawConnection login(service.Port(), "127.0.0.5");
  login.Send("GET /plan/login.php?userid=teacher1&passwd=" + FormEncode(kTeacherPassword) +
             " HTTP/1.1\r\nConnection: close\r\n\r\n");
  const RawReply reply = ParseReply(login.ReadAll(std::chrono::seconds(5)));
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("\"sessionid\":"), std::string::npos) << reply.body;
}

}  // namespace
}  // namespace qz::notes::test
