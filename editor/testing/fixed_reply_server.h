#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace qz::editor::testing {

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
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body_.size()) +
                      "\r\n\r\n" + body_);
        socket->disconnectFromHost();
      });
    });
  }
  [[nodiscard]] QString Url() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }

 private:
  QByteArray body_;
  QTcpServer server_;
};

}  // namespace qz::editor::testing
