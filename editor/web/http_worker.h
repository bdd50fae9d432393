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
  QString tag;  // the caller's text (GetFileResume: the local file)

  // Binds the worker to its reply; the reply is released with the worker. Without
  // `report_progress` (a blocking request) the reply's progress is not followed, so the request
  // reports none and cannot be cancelled.
  void Attach(QNetworkReply* reply, bool report_progress);
  [[nodiscard]] bool Cancellable() const { return report_progress_; }
  // Stops the request without a callback and releases the worker once control is back in the
  // event loop (safe from inside one of its callbacks).
  void Release();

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
  bool report_progress_ = true;
};

// The text with white space and control characters removed at both ends.
[[nodiscard]] QString TrimControls(const QString& text);

// The URL for logs: the values of secret query fields replaced by "***".
[[nodiscard]] QString LogUrl(const QString& url);

}  // namespace qz::web
