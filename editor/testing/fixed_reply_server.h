#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace qz::editor::testing {

// Sends an HTTP 200 reply with `body` and closes the connection.
inline void ReplyAndClose(QTcpSocket& socket, const QByteArray& body) {
  socket.write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\n\r\n" + body);
  socket.disconnectFromHost();
}

// A local web server that answers every request with one fixed HTTP 200 reply and then closes
// the connection.
class FixedReplyServer {
 public:
  explicit FixedReplyServer(QByteArray body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        socket->readAll();
        ReplyAndClose(*socket, body_);
      });
    });
  }
  [[nodiscard]] QString Url() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }

 private:
  QByteArray body_;
  QTcpServer server_;
};

// A local web server that holds each request until the test answers it: replies go out when the
// test says, oldest request first.
class HeldReplyServer {
 public:
  HeldReplyServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        socket->readAll();
        if (socket->property("request").toBool()) return;
        socket->setProperty("request", true);  // a request once its first bytes are here
        held_.append(socket);
      });
    });
  }
  [[nodiscard]] QString Url() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  // The requests that arrived so far, answered or not.
  [[nodiscard]] int Requests() const { return answered_ + static_cast<int>(held_.size()); }
  // Answers the oldest request still held; false when none is.
  bool Answer(const QByteArray& body) {
    if (held_.isEmpty()) return false;
    const QPointer<QTcpSocket> socket = held_.takeFirst();
    ++answered_;
    if (socket) ReplyAndClose(*socket, body);
    return socket != nullptr;
  }

 private:
  QTcpServer server_;
  QList<QPointer<QTcpSocket>> held_;
  int answered_ = 0;
};

}  // namespace qz::editor::testing
