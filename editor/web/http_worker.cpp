/*
 * Carries one request from its network reply to the caller's callbacks. Body bytes are collected
 * as they arrive; at the end OnFinished chooses Complete or Fail from the request's kind, HTTP
 * status and network error. Both finish by calling the controller's Finished, which unregisters
 * the worker and schedules its deletion, so that call comes last. The canceled flag is set from
 * outside and read at progress reports and at the end.
 */
#include "editor/web/http_worker.h"

#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkReply>

#include <exception>

#include "platform/ansi_codec.h"
#include "platform/url_query.h"
#include "editor/web/web_logging.h"

namespace qz::web {

// " one\r\n" becomes "one"; a text of blanks only becomes empty, since end stops at begin.
QString TrimControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  auto blank = [](QChar c) { return c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F; };
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

QString LogUrl(const QString& url) {
  return QString::fromStdString(RedactTarget(url.toStdString()));
}

HttpWorker::HttpWorker(HttpController& controller, Kind kind, QString url)
    : controller_(controller), kind_(kind), url_(std::move(url)), id_(TakeRequestId()) {}

HttpWorker::~HttpWorker() {
  // Disconnected first, so that destroying a running reply cannot call back into a half-destroyed
  // worker.
  if (reply_) reply_->disconnect(this);
  delete reply_.data();
}

void HttpWorker::Attach(QNetworkReply* reply, bool report_progress) {
  reply_ = reply;
  report_progress_ = report_progress;
  if (report_progress) connect(reply, &QNetworkReply::downloadProgress, this, &HttpWorker::OnProgress);
  // readAll empties the reply's buffer, so Complete has to join received_ with whatever is left
  // there.
  connect(reply, &QNetworkReply::readyRead, this, [this] { received_ += reply_->readAll(); });
  connect(reply, &QNetworkReply::finished, this, &HttpWorker::OnFinished);
}

void HttpWorker::Release() {
  // Cut from its reply, the worker hears of it no more; a callback running now finishes.
  if (reply_) {
    // abort emits finished at once; still connected, that would run OnFinished and a callback.
    reply_->disconnect(this);
    reply_->abort();
  }
  deleteLater();
}

// The callback gets a percentage: 50 of 200 bytes gives 25. A cancel takes effect here too, as
// abort leads straight into OnFinished.
void HttpWorker::OnProgress(qint64 received, qint64 total) {
  if (canceled && reply_) {
    reply_->abort();
    return;
  }
  // Without a content length there is no percentage to give.
  if (on_progress && total > 0) on_progress(100.0f / static_cast<float>(total) * static_cast<float>(received));
}

void HttpWorker::OnFinished() {
  if (!reply_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // There is no status when no HTTP response came, for example after a refused connection.
  const int code = status.isValid() ? status.toInt() : 0;
  // A 404 on a byte request becomes an error text such as "HTTP 404 Not Found", so an error page
  // is not delivered as file content.
  if (kind_ == Kind::kBytes && status.isValid() && (code < 200 || code > 299)) {
    return Fail(QStringLiteral("HTTP %1 %2")
                    .arg(code)
                    .arg(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
  }
  // A text reply is read by its body whatever its status.
  if (reply_->error() == QNetworkReply::NoError || (kind_ == Kind::kText && status.isValid())) {
    // A cancelled text request that already has a status also comes here, and Complete reports the
    // cancel.
    return Complete();
  }
  // The client's own text names the URL, secrets included: give the error's name instead.
  const QNetworkReply::NetworkError error = reply_->error();
  QString message = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
  if (error == QNetworkReply::OperationCanceledError && !canceled) {
    message = QStringLiteral("request timed out");  // the transfer time-out aborts the reply
  }
  Fail(message);
}

void HttpWorker::Complete() {
  if (canceled) {
    if (on_cancel) on_cancel(QString::number(id_));
    qCDebug(lcWeb).noquote() << "HttpCanceled::" + LogUrl(url_);
  } else {
    const QByteArray body = received_ + reply_->readAll();
    // An exception from the callback must not skip Finished below, or the worker would stay
    // registered.
    try {
      if (kind_ == Kind::kText && on_text) {
        const QString text = encoding == TextEncoding::kUtf8
                                 ? QString::fromUtf8(body)
                                 : QString::fromStdString(AnsiCodec::System().Decode(
                                       std::string_view(body.constData(), body.size())));
        on_text(TrimControls(text));
      } else if (kind_ == Kind::kBytes && on_bytes) {
        on_bytes(body);
      }
    } catch (const std::exception& error) {
      controller_.ShowMessage(
          QStringLiteral("Eror In TDSHttpWorker DoRequestCompleted CallBack:") +
          QString::fromUtf8(error.what()));
    }
  }
  qCDebug(lcWeb).noquote() << "HttpGetCompleted::" + LogUrl(url_);
  controller_.Finished(this);
}

void HttpWorker::Fail(const QString& message) {
  qCDebug(lcWeb).noquote() << "HttpGetErr0r::" + LogUrl(url_);
  // The abort that a cancel causes is not reported as an error; other errors still are, even after
  // a cancel.
  const bool aborted_by_cancel =
      canceled && reply_ && reply_->error() == QNetworkReply::OperationCanceledError;
  if (on_error && !aborted_by_cancel) {
    try {
      on_error(message);
    } catch (const std::exception& error) {
      controller_.ShowMessage(QString::fromUtf8(error.what()));
    }
  }
  controller_.Finished(this);
}

}  // namespace qz::web
