#pragma once
// One request of the web request controller: its id, URL, callbacks and cancellation flag.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "editor/web/http_controller.h"

class QHttpMultiPart;
class QNetworkReply;

namespace qz::web {

class HttpWorker : public QObject {
  Q_OBJECT
 public:
  enum class Kind { kText, kBytes };

  HttpWorker(HttpController& controller, Kind kind, QString url);
  ~HttpWorker() override;

  [[nodiscard]] int Id() const { return id_; }
  [[nodiscard]] const QString& Url() const { return url_; }

  TextCallback on_text;
  BytesCallback on_bytes;
  TextCallback on_error;
  ProgressCallback on_progress;
  TextCallback on_cancel;
  TextEncoding encoding = TextEncoding::kAnsi;
  bool canceled = false;
  std::unique_ptr<QHttpMultiPart> body;

  // Binds the worker to its reply; the reply is released with the worker.
  void Attach(QNetworkReply* reply);

 private:
  void OnProgress(qint64 received, qint64 total);
  void OnFinished();
  void Complete();
  void Fail(const QString& message);

  HttpController& controller_;
  Kind kind_;
  QString url_;
  int id_;
  QPointer<QNetworkReply> reply_;
  QByteArray received_;  // the body as it arrives (kept for error statuses too)
};

// The text with white space and control characters removed at both ends.
[[nodiscard]] QString TrimControls(const QString& text);

// The URL for logs: the values of secret query fields replaced by "***".
[[nodiscard]] QString LogUrl(const QString& url);

}  // namespace qz::web
