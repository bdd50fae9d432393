// The request controller against a loopback server that holds each request until the test
// answers it: requests in flight together, cancellation, block mode, resumed downloads and the
// release of every live request.
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/notes/tests/running_service.h"
#include "editor/web/http_controller.h"

namespace qz::web::test {
namespace {

using notes::test::WaitFor;

// Answers requests only when told, or at once with `auto_reply` when that is set.
class HeldReplyServer {
 public:
  HeldReplyServer() {
    notes::test::EnsureApplication();
    // No port is given, so the system picks a free one and Url reads it back.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      // One buffer per connection, since a request may arrive in several pieces; it is freed with
      // its socket.
      auto* request = new QByteArray();
      QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        *request += socket->readAll();
        // An empty line ends the request's headers; until it is there, wait for more bytes.
        if (!request->contains("\r\n\r\n")) return;
        // "GET /first HTTP/1.1" split at spaces has "/first" as its second part.
        held_.push_back({request->split(' ').value(1), socket});
        // Runs before any automatic answer, so the hook acts while the request is still in flight.
        if (on_request) on_request();
        // Null and empty differ here: an empty but non-null auto_reply would be sent as a reply
        // without a body.
        if (!auto_reply.isNull()) Answer(static_cast<int>(held_.size()) - 1, auto_reply);
      });
    });
  }

  [[nodiscard]] QString Url() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  bool WaitForRequests(size_t count) {
    return WaitFor([&] { return held_.size() >= count; });
  }
  [[nodiscard]] QByteArray Path(size_t index) const { return held_.at(index).path; }
  void Answer(int index, const QByteArray& body) {
    QTcpSocket* socket = held_.at(index).socket;
    // The client may have dropped the connection already, as after ClearTest; then there is nobody
    // to answer.
    if (socket->state() != QAbstractSocket::ConnectedState) return;
    // Closing after each reply makes every request open a connection of its own, which
    // newConnection relies on. The length lets the client report progress in percent.
    socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QByteArray auto_reply;             // null: hold every request
  std::function<void()> on_request;  // runs as each request arrives

 private:
  // Entries are kept in order of arrival and are not removed after an answer, so an index stays
  // valid for the whole test.
  struct Held {
    QByteArray path;
    QTcpSocket* socket;
  };
  QTcpServer server_;
  std::vector<Held> held_;
};

// What the callbacks of one request reported.
struct Outcome {
  QStringList texts, errors, cancels;
  int progress = 0;
  // The callbacks hold this object's address, so it must stay in place as long as one of them may
  // still run.
  TextCallback Text() {
    return [this](const QString& text) { texts << text; };
  }
  TextCallback Error() {
    return [this](const QString& text) { errors << text; };
  }
  TextCallback Cancel() {
    return [this](const QString& text) { cancels << text; };
  }
};

TEST(HttpControllerInFlight, TheFirstToEndClearsTheCurrentIdAndCancelThenCancelsNothing) {
  HeldReplyServer server;
  HttpController controller;
  Outcome first, second, cancel;
  const int first_id = controller.Get(server.Url() + "/first", first.Text(), first.Error(), TextEncoding::kUtf8, 20000);
  const int second_id = controller.Get(server.Url() + "/second", second.Text(), second.Error(), TextEncoding::kUtf8, 20000);
  EXPECT_EQ(second_id, first_id + 1);
  ASSERT_TRUE(server.WaitForRequests(2));
  EXPECT_EQ(controller.CurrentWorkerId(), second_id);
  EXPECT_EQ(controller.LiveRequests(), 2);

  // The two connections may arrive in either order, so the path decides which one is answered. The
  // blanks around "one" check the trimming.
  server.Answer(server.Path(0) == "/first" ? 0 : 1, " one\r\n");
  ASSERT_TRUE(WaitFor([&] { return !first.texts.isEmpty(); }));
  EXPECT_EQ(first.texts, QStringList{"one"});
  EXPECT_EQ(controller.CurrentWorkerId(), -1);  // although the second still runs
  EXPECT_EQ(controller.LiveRequests(), 1);

  // The current id is -1 by now, so no worker is found and the second request runs on to its
  // normal completion.
  controller.CancelCurrentTask(cancel.Cancel());
  server.Answer(server.Path(0) == "/second" ? 0 : 1, "two");
  ASSERT_TRUE(WaitFor([&] { return controller.LiveRequests() == 0; }));
  EXPECT_EQ(second.texts, QStringList{"two"});
  EXPECT_TRUE(cancel.cancels.isEmpty());
  EXPECT_TRUE(first.errors.isEmpty() && second.errors.isEmpty());
}

// A request cancelled once its whole reply has arrived still completes: the cancel callback gets
// its id, the completion callback nothing; the other request in flight completes as usual.
TEST(HttpControllerInFlight, ACancelledRequestThatCompletesReportsItsId) {
  HeldReplyServer server;
  HttpController controller;
  Outcome other, cancelled, cancel;
  controller.Get(server.Url() + "/other", other.Text(), other.Error(), TextEncoding::kUtf8, 20000);
  // Started last, so this is the request that CancelCurrentTask reaches.
  const int id = controller.Get(
      server.Url() + "/cancelled", cancelled.Text(), cancelled.Error(), TextEncoding::kUtf8, 20000,
      [&](float percent) {
        ++cancelled.progress;
        // OnProgress tests the flag before calling this, so the present report does not abort the
        // request. With its HTTP status in, a text request ends in Complete, which passes the id
        // to the cancel callback.
        if (percent >= 100) controller.CancelCurrentTask(cancel.Cancel());
      });
  ASSERT_TRUE(server.WaitForRequests(2));
  const int at = server.Path(0) == "/cancelled" ? 0 : 1;
  server.Answer(at, "whole reply");
  ASSERT_TRUE(WaitFor([&] { return !cancel.cancels.isEmpty(); }));
  EXPECT_EQ(cancel.cancels, QStringList{QString::number(id)});
  EXPECT_TRUE(cancelled.texts.isEmpty());
  EXPECT_TRUE(cancelled.errors.isEmpty());
  EXPECT_GE(cancelled.progress, 1);

  // The other request was never flagged, so it delivers its text and the cancel count stays at 1.
  server.Answer(1 - at, "other reply");
  ASSERT_TRUE(WaitFor([&] { return controller.LiveRequests() == 0; }));
  EXPECT_EQ(other.texts, QStringList{"other reply"});
  EXPECT_EQ(cancel.cancels.size(), 1);
}

// In block mode the call returns with the request ended and its callback run; it reports no
// progress and a cancel asked meanwhile does not touch it.
TEST(HttpControllerBlockMode, GetAndPostReturnOnceTheReplyIsIn) {
  HeldReplyServer server;
  // The server lives in the same thread as the blocking call, so the test cannot call Answer
  // meanwhile; the reply has to come from inside the loop that Start runs.
  server.auto_reply = "  answered \n";
  HttpController controller;
  Outcome get, post, cancel;
  // This cancel comes while the blocking request is current, but its worker was attached without
  // progress and is not cancellable, so the flag stays unset.
  server.on_request = [&] { controller.CancelCurrentTask(cancel.Cancel()); };
  const int id = controller.Get(server.Url() + "/get", get.Text(), get.Error(), TextEncoding::kUtf8, 20000,
                                [&](float) { ++get.progress; }, true);
  // Checked without WaitFor, because having the result on return is what block mode promises.
  EXPECT_EQ(get.texts, QStringList{"answered"});
  EXPECT_EQ(get.progress, 0);
  EXPECT_EQ(controller.LiveRequests(), 0);
  EXPECT_EQ(controller.CurrentWorkerId(), -1);

  controller.Post(server.Url() + "/post", FormFields{{"k", "v"}}, post.Text(), post.Error(), TextEncoding::kUtf8,
                  20000, [&](float) { ++post.progress; }, true);
  EXPECT_EQ(post.texts, QStringList{"answered"});
  EXPECT_EQ(post.progress, 0);
  EXPECT_TRUE(cancel.cancels.isEmpty());
  EXPECT_EQ(server.Path(1), "/post");
  EXPECT_GT(id, 0);

  // A failing blocking request has reported its error on return.
  QTcpServer closed;
  // Listening and closing again yields a port where a connection should be refused.
  closed.listen(QHostAddress::LocalHost);
  const QString gone = "http://127.0.0.1:" + QString::number(closed.serverPort()) + "/x";
  closed.close();
  Outcome failed;
  controller.Get(gone, failed.Text(), failed.Error(), TextEncoding::kUtf8, 20000, {}, true);
  // Without an HTTP status even a text request goes to Fail, which calls the error callback once.
  EXPECT_EQ(failed.errors.size(), 1);
  EXPECT_TRUE(failed.texts.isEmpty());
}

TEST(HttpControllerResume, TheUrlEndsWithTheSizeOfTheLocalFile) {
  HeldReplyServer server;
  HttpController controller;
  QTemporaryDir dir;
  const QString part = dir.filePath("part.pps");
  QFile file(part);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  // Closing flushes the five bytes to disk; the size is read from the file system, not from this
  // object.
  file.close();

  QByteArray bytes;
  const int id = controller.GetFileResume(server.Url() + "/notes/7?from=", part,
                                          [&](const QByteArray& reply) { bytes = reply; }, {});
  // The tag can be read only while the request is registered, which holds here because the server
  // has not answered.
  EXPECT_EQ(controller.RequestTag(id), part);
  // The missing file counts as 0 bytes. This request is never answered; the controller's
  // destructor drops it.
  controller.GetFileResume(server.Url() + "/notes/8?from=", dir.filePath("missing.pps"), {}, {});
  ASSERT_TRUE(server.WaitForRequests(2));
  QByteArrayList paths{server.Path(0), server.Path(1)};
  // Sorted because the order of arrival is not fixed.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (QByteArrayList{"/notes/7?from=5", "/notes/8?from=0"}));
  // The explicit length keeps the leading zero byte. It must come through unchanged, whereas a
  // text reply would be decoded and lose it to trimming.
  server.Answer(server.Path(0) == "/notes/7?from=5" ? 0 : 1, QByteArray("\0rest", 5));
  ASSERT_TRUE(WaitFor([&] { return !bytes.isEmpty(); }));
  EXPECT_EQ(bytes, QByteArray("\0rest", 5));
}

// ClearTest releases every live request; none of their callbacks runs afterwards, and the next
// request works as usual.
TEST(HttpControllerClear, ReleasesEveryLiveRequestWithoutCallbacks) {
  HeldReplyServer server;
  HttpController controller;
  Outcome held;
  controller.Get(server.Url() + "/a", held.Text(), held.Error(), TextEncoding::kUtf8, 20000);
  // One request of each kind, text and bytes, so that both are covered.
  controller.GetFile(server.Url() + "/b", [&](const QByteArray&) { held.texts << "bytes"; }, held.Error());
  ASSERT_TRUE(server.WaitForRequests(2));
  controller.ClearTest();
  // The table is empty at once, although the workers themselves are deleted later by the event
  // loop.
  EXPECT_EQ(controller.LiveRequests(), 0);
  server.Answer(0, "late");
  server.Answer(1, "late");

  server.auto_reply = "next";
  Outcome next;
  // Waiting for this request keeps the event loop running, so a late callback of the released
  // requests would show up in held before the checks.
  controller.Get(server.Url() + "/c", next.Text(), next.Error(), TextEncoding::kUtf8, 20000);
  ASSERT_TRUE(WaitFor([&] { return !next.texts.isEmpty(); }));
  EXPECT_TRUE(held.texts.isEmpty());
  EXPECT_TRUE(held.errors.isEmpty());

  // Called from inside a completion callback it releases the others and the caller finishes.
  server.auto_reply = QByteArray();
  Outcome inside, other;
  controller.Get(server.Url() + "/d", [&](const QString& text) {
    inside.texts << text;
    // The running worker is released as well, but its deletion waits for the event loop. Complete
    // can therefore go on to Finished, which finds no entry left to remove.
    controller.ClearTest();
  }, inside.Error(), TextEncoding::kUtf8, 20000);
  controller.Get(server.Url() + "/e", other.Text(), other.Error(), TextEncoding::kUtf8, 20000);
  // The requests for /a, /b and /c took indexes 0 to 2, so /d and /e are at 3 and 4 in either
  // order.
  ASSERT_TRUE(server.WaitForRequests(5));
  server.Answer(server.Path(3) == "/d" ? 3 : 4, "first");
  ASSERT_TRUE(WaitFor([&] { return !inside.texts.isEmpty(); }));
  EXPECT_EQ(controller.LiveRequests(), 0);
  server.Answer(server.Path(3) == "/e" ? 3 : 4, "second");
  server.auto_reply = "last";
  Outcome last;
  // Again a further request gives a stray callback of /e the time to appear before the last check.
  controller.Get(server.Url() + "/f", last.Text(), last.Error(), TextEncoding::kUtf8, 20000);
  ASSERT_TRUE(WaitFor([&] { return !last.texts.isEmpty(); }));
  EXPECT_TRUE(other.texts.isEmpty() && other.errors.isEmpty());
}

}  // namespace
}  // namespace qz::web::test
