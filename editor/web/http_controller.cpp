/*
 * Starts HTTP requests and keeps each one in a table under its id until it ends. A request
 * function builds a worker, registers it, fills in its callbacks and hands it with the network
 * reply to Start, which joins the two and makes that id the current one. When the reply ends, the
 * worker calls Finished, which takes it out of the table and schedules its deletion. Callbacks
 * have to be set before Start, because in block mode Start runs an event loop in which they are
 * called.
 */
#include "editor/web/http_controller.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <atomic>
#include <climits>

#include "editor/web/http_worker.h"
#include "editor/web/service_addresses.h"
#include "editor/web/web_logging.h"

Q_LOGGING_CATEGORY(lcWeb, "qz.web", QtWarningMsg)

namespace qz::web {
namespace {

// Shared by all controllers of the process, so two controllers do not hand out the same id until
// the counter wraps.
std::atomic<int> g_request_counter{0};

constexpr int kFileTimeoutMs = 60000;

// Accepts no cookie and offers none.
class RefusingCookieJar : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// Trace(1) logs "QZSprout (Nil): TDHttpController.Get-1".
void Trace(int step) {
  qCDebug(lcWeb).noquote() << QStringLiteral("%1 (%2): %3")
                                     .arg("QZSprout", "Nil",
                                          QStringLiteral("TDHttpController.Get-%1").arg(step));
}

QNetworkRequest MakeRequest(const QString& url, int timeout_ms) {
  // The URL must already be percent-encoded: strict parsing repairs nothing and turns a malformed
  // text into an invalid URL.
  QNetworkRequest request(QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode));
  // Qt counts this time from the last bytes moved, so a slow transfer that keeps flowing is not
  // cut off.
  request.setTransferTimeout(timeout_ms);
  return request;
}

}  // namespace

int TakeRequestId() {
  int current = g_request_counter.load();
  int next = 0;
  // If another thread takes an id in between, the exchange fails, reloads current and the next id
  // is worked out again. INT_MAX is tested first because adding 1 to it would overflow.
  do {
    next = current == INT_MAX ? 1 : current + 1;
  } while (!g_request_counter.compare_exchange_weak(current, next));
  return next;
}

void SetRequestIdCounter(int value) { g_request_counter = value; }

HttpController::HttpController() : network_(new QNetworkAccessManager(this)) {
  network_->setCookieJar(new RefusingCookieJar(network_));
}

// Workers have no QObject parent, so those still registered are deleted here. This runs before the
// base class deletes network_, so their replies go before the manager that made them.
HttpController::~HttpController() {
  for (HttpWorker* worker : std::as_const(workers_)) delete worker;
}

// Ownership passes from the unique_ptr to the table; from here the worker is freed by Finished,
// Release or the destructor.
HttpWorker* HttpController::Register(std::unique_ptr<HttpWorker> worker) {
  HttpWorker* raw = worker.release();
  workers_.insert(raw->Id(), raw);
  return raw;
}

int HttpController::Start(HttpWorker* worker, QNetworkReply* reply, bool block_mode) {
  // Copied now, because in block mode the worker may already be deleted when the loop returns.
  const int id = worker->Id();
  // The worker replaces the manager as the reply's parent, so both end together.
  reply->setParent(worker);
  worker->Attach(reply, !block_mode);
  current_id_ = id;
  if (block_mode) {
    QEventLoop loop;
    // The worker's own handler, connected first, has run when the loop ends.
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Deleting the worker while this waits deletes the reply too, perhaps without a finished
    // signal; the loop would then never quit.
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return id;
}

void HttpController::Finished(HttpWorker* worker) {
  current_id_ = -1;
  // ClearTest may have emptied the table during the callback, or a wrapped id may belong to a
  // newer worker, so only the worker's own entry is removed.
  if (workers_.value(worker->Id()) == worker) workers_.remove(worker->Id());
  worker->deleteLater();  // the reply is still delivering the event that ended it
}

int HttpController::AddMessageHandler(TextCallback handler) {
  message_handlers_.emplace_back(++last_message_token_, std::move(handler));
  return last_message_token_;
}

void HttpController::RemoveMessageHandler(int token) {
  std::erase_if(message_handlers_, [token](const auto& handler) { return handler.first == token; });
}

// Only the handler added last is considered: if it is an empty function the text goes to the log,
// not to an earlier handler.
void HttpController::ShowMessage(const QString& text) const {
  if (!message_handlers_.empty() && message_handlers_.back().second) {
    const TextCallback handler = message_handlers_.back().second;  // it may remove itself
    handler(text);
  } else {
    qCWarning(lcWeb).noquote() << text;
  }
}

int HttpController::Get(const QString& url, TextCallback on_completed, TextCallback on_error,
                        TextEncoding encoding, int timeout_ms, ProgressCallback on_progress,
                        bool block_mode) {
  Trace(1);
  auto* worker = Register(std::make_unique<HttpWorker>(*this, HttpWorker::Kind::kText, url));
  Trace(2);
  const QNetworkRequest request = MakeRequest(url, timeout_ms);
  Trace(3);
  worker->encoding = encoding;
  worker->on_text = std::move(on_completed);
  worker->on_error = std::move(on_error);
  worker->on_progress = std::move(on_progress);
  Trace(4);
  const int id = Start(worker, network_->get(request), block_mode);
  Trace(5);
  return id;
}

int HttpController::GetFile(const QString& url, BytesCallback on_completed, TextCallback on_error,
                            ProgressCallback on_progress) {
  auto* worker = Register(std::make_unique<HttpWorker>(*this, HttpWorker::Kind::kBytes, url));
  worker->on_bytes = std::move(on_completed);
  worker->on_error = std::move(on_error);
  worker->on_progress = std::move(on_progress);
  return Start(worker, network_->get(MakeRequest(url, kFileTimeoutMs)));
}

int HttpController::GetFileResume(const QString& url, const QString& file_path,
                                  BytesCallback on_completed, TextCallback on_error,
                                  ProgressCallback on_progress) {
  const QFileInfo file(file_path);
  // With a 5-byte file, a URL ending in "?from=" becomes "?from=5"; a directory counts as 0, like
  // a missing file.
  const qint64 have = file.isFile() ? file.size() : 0;
  const int id = GetFile(url + QString::number(have), std::move(on_completed), std::move(on_error),
                         std::move(on_progress));
  // GetFile does not wait for the reply, so the worker can still be found and tagged after the
  // start.
  if (HttpWorker* worker = workers_.value(id)) worker->tag = file_path;
  return id;
}

int HttpController::Post(const QString& url, const FormFields& fields, TextCallback on_completed,
                         TextCallback on_error, TextEncoding encoding, int timeout_ms,
                         ProgressCallback on_progress, bool block_mode) {
  auto* worker = Register(std::make_unique<HttpWorker>(*this, HttpWorker::Kind::kText, QString()));
  worker->encoding = encoding;
  worker->on_text = std::move(on_completed);
  worker->on_error = std::move(on_error);
  worker->on_progress = std::move(on_progress);
  // QueryText gives "?k=v" and mid(1) leaves "k=v" for the body. Percent-encoded text is plain
  // ASCII, so toLatin1 loses nothing.
  const QByteArray form = QueryText(fields).mid(1).toLatin1();
  QNetworkRequest request = MakeRequest(url, timeout_ms);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  return Start(worker, network_->post(request, form), block_mode);
}

int HttpController::Post(const QString& url, std::unique_ptr<QHttpMultiPart> body,
                         TextCallback on_completed, TextCallback on_error, TextEncoding encoding,
                         int timeout_ms, ProgressCallback on_progress, bool block_mode) {
  auto* worker = Register(std::make_unique<HttpWorker>(*this, HttpWorker::Kind::kText, QString()));
  worker->encoding = encoding;
  worker->on_text = std::move(on_completed);
  worker->on_error = std::move(on_error);
  worker->on_progress = std::move(on_progress);
  worker->body = std::move(body);
  // The manager does not take over the body and reads it while sending. The worker's destructor
  // deletes the reply before its members, so the body outlives the reply.
  return Start(worker, network_->post(MakeRequest(url, timeout_ms), worker->body.get()), block_mode);
}

// This only sets a flag, which the worker looks at on its next progress report and when the reply
// ends. A current id of 0 or -1 finds no worker.
void HttpController::CancelCurrentTask(TextCallback on_cancel) {
  on_task_cancel_ = on_cancel;
  HttpWorker* worker = workers_.value(current_id_);
  if (worker != nullptr && worker->Cancellable()) {
    worker->on_cancel = std::move(on_cancel);
    worker->canceled = true;
  }
}

void HttpController::ClearTest() {
  // Release disconnects each worker first, so no Finished call changes the table during the loop;
  // that is also why the table must be cleared afterwards.
  for (HttpWorker* worker : std::as_const(workers_)) worker->Release();
  workers_.clear();
}

QString HttpController::RequestTag(int id) const {
  const HttpWorker* worker = workers_.value(id);
  return worker != nullptr ? worker->tag : QString();
}

HttpController& GlobalHttpController() {
  static auto* controller = new HttpController();  // lives as long as the process
  return *controller;
}

}  // namespace qz::web
