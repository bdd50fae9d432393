#pragma once
// Every web request of the editor goes through one controller: one worker per request,
// registered under a request id until its request has ended, callbacks on the GUI thread.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace qz::web {

using TextCallback = std::function<void(const QString&)>;
using BytesCallback = std::function<void(const QByteArray&)>;
using ProgressCallback = std::function<void(float)>;
using FormFields = std::vector<std::pair<QString, QString>>;

// How a text reply is decoded: UTF-8, or the system's ANSI code page (the default).
enum class TextEncoding { kAnsi, kUtf8 };

// Takes the next request id: 1, 2, … 2147483647, then 1 again.
int TakeRequestId();
// Sets the id counter (tests of the wrap-around).
void SetRequestIdCounter(int value);

class HttpWorker;

class HttpController : public QObject {
  Q_OBJECT
 public:
  HttpController();
  ~HttpController() override;

  // The text requests run asynchronously unless `block_mode` is set: then the call returns once
  // the request has ended and its callback has run (the GUI thread's other events are handled
  // meanwhile, user input excepted); a blocking request reports no progress and cannot be
  // cancelled.

  // GET of a text reply, trimmed and decoded; `timeout_ms` limits the transfer.
  int Get(const QString& url, TextCallback on_completed, TextCallback on_error,
          TextEncoding encoding, int timeout_ms, ProgressCallback on_progress = {},
          bool block_mode = false);
  // GET of bytes with a 60 s time-out; a reply whose HTTP status is not 2xx is an error.
  int GetFile(const QString& url, BytesCallback on_completed, TextCallback on_error,
              ProgressCallback on_progress = {});
  // GetFile for the rest of a file: the size in bytes of the file at `file_path` (0 when there
  // is none) is appended in decimal to `url`, and the path is kept as the request's tag.
  int GetFileResume(const QString& url, const QString& file_path, BytesCallback on_completed,
                    TextCallback on_error, ProgressCallback on_progress = {});
  // POST of an URL-encoded form.
  int Post(const QString& url, const FormFields& fields, TextCallback on_completed,
           TextCallback on_error, TextEncoding encoding, int timeout_ms,
           ProgressCallback on_progress = {}, bool block_mode = false);
  // POST of a multipart body; the controller keeps the body until the request has ended.
  int Post(const QString& url, std::unique_ptr<QHttpMultiPart> body, TextCallback on_completed,
           TextCallback on_error, TextEncoding encoding, int timeout_ms,
           ProgressCallback on_progress = {}, bool block_mode = false);
  // Asks the most recently started request, when still running, to stop; `on_cancel` then gets
  // its id as text instead of the completion callback.
  void CancelCurrentTask(TextCallback on_cancel);
  // Releases every live request without calling any of its callbacks.
  void ClearTest();

  // Id of the most recently started request; -1 after any request has ended, 0 before any.
  [[nodiscard]] int CurrentWorkerId() const { return current_id_; }
  [[nodiscard]] int LiveRequests() const { return static_cast<int>(workers_.size()); }
  // The tag of a live request (GetFileResume's file path); empty for none.
  [[nodiscard]] QString RequestTag(int id) const;

  // Where messages for the user go (a text callback's exception): to the handler added last
  // that is still there, else to the debug log. Each window that tells the user adds its own
  // for as long as it lives; the token takes it away again, whatever was added meanwhile.
  [[nodiscard]] int AddMessageHandler(TextCallback handler);
  void RemoveMessageHandler(int token);

 private:
  friend class HttpWorker;
  HttpWorker* Register(std::unique_ptr<HttpWorker> worker);
  // Binds the reply to its worker and, in block mode, waits until the request has ended.
  int Start(HttpWorker* worker, QNetworkReply* reply, bool block_mode = false);
  void Finished(HttpWorker* worker);
  void ShowMessage(const QString& text) const;

  QNetworkAccessManager* network_;
  QHash<int, HttpWorker*> workers_;
  int current_id_ = 0;
  TextCallback on_task_cancel_;
  std::vector<std::pair<int, TextCallback>> message_handlers_;  // by token, the last in force
  int last_message_token_ = 0;
};

// The process-wide controller every caller uses; created on first use, on the GUI thread.
HttpController& GlobalHttpController();

}  // namespace qz::web
