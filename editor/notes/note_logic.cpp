/*
 * Talks to the lesson-note service over HTTP and hands the results to optional callbacks. A login
 * fills the session id and the teacher's details, which later requests read when they are built,
 * so it has to complete first. Each request method starts an asynchronous call whose reply goes to
 * a handler; those for lists, teachers and status replies are separate Read methods that can be
 * run on a reply text alone. Lists are stored in the client before their callback runs. Malformed
 * JSON shapes are thrown as NoteError, while network failures arrive through callbacks.
 */
#include "editor/notes/note_logic.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

#include "editor/notes/finally.h"
#include "editor/web/service_addresses.h"

namespace qz::notes {
namespace {

using Json = nlohmann::json;
using web::FormFields;
using web::TextEncoding;

constexpr int kLoginTimeoutMs = 10000;
constexpr int kRequestTimeoutMs = 20000;
// Five minutes against the 20 seconds of the list and status requests, because a whole document
// travels in the body.
constexpr int kUploadTimeoutMs = 300000;
const char* const kNetworkError = "网络错误，请重新试下";
// The service's reply to a request whose session it does not know (expired or never opened).
const char* const kNoLogin = "nologin";
const char* const kLoginTimeout = "登录超时，请重新登录";

// The parsed reply, or a discarded value when it is not JSON at all.
Json Parse(const QString& reply) {
  // The false turns parse exceptions off. Callers must test is_discarded() before the type: a
  // discarded value is no object or array either, and would otherwise be thrown as a NoteError.
  return Json::parse(reply.toStdString(), nullptr, false);
}

// A missing key becomes an empty text, and a number its decimal text, so an id sent as 7 or "7"
// reads the same.
QString Text(const Json& object, const char* key) { return JsonText(object, key).value_or(QString()); }

void AddTextPart(QHttpMultiPart& body, const QString& name, const QString& value) {
  QHttpPart part;
  part.setHeader(QNetworkRequest::ContentDispositionHeader,
                 QStringLiteral("form-data; name=\"%1\"").arg(name));
  part.setBody(value.toUtf8());
  body.append(part);
}

}  // namespace

// Wraps a reply callback so that it does nothing once alive_ has expired, since the callbacks
// capture a bare `this`. The check is made once, before the call, and does not keep the client
// alive: a callback that destroys the client while a handler runs would leave the handler's later
// steps, such as hiding the overlay, without an object.
template <typename Function>
auto TNoteLogic::WhileAlive(Function function) {
  return [guard = std::weak_ptr<int>(alive_), function](auto&&... args) {
    if (!guard.expired()) function(std::forward<decltype(args)>(args)...);
  };
}

TNoteLogic::TNoteLogic(QString user_id, QString password, web::HttpController& controller)
    : controller_(controller), user_id_(std::move(user_id)), password_(std::move(password)) {}

TNoteLogic::~TNoteLogic() = default;

void TNoteLogic::Show(const QString& hint) const {
  if (ShowWaiting) ShowWaiting(hint);
}
void TNoteLogic::Hide() const {
  if (HideWating) HideWating();
}
void TNoteLogic::Error(const QString& message) const {
  if (OnError) OnError(message);
}

void TNoteLogic::GetSession(std::function<void(const QString&)> on_completed,
                            std::function<void(const QString&)>) {
  const QString url = web::NoteServiceUrl() + "/plan/login.php" +
                      web::QueryText({{"userid", user_id_}, {"passwd", password_}});
  controller_.Get(
      url, WhileAlive([this, on_completed](const QString& reply) { ReadLoginReply(reply, on_completed); }),
      WhileAlive([this](const QString&) { Error("网络错误，请重新进入"); }), TextEncoding::kUtf8,
      kLoginTimeoutMs);
}

// A reply that is not JSON reports "error" and leaves the fields of an earlier login as they were.
// Any JSON object overwrites all six, with empty texts for missing keys, so a refusal without
// "sessionid" also clears the session. The service's "msg" is passed on unjudged; the caller
// decides whether it means success.
void TNoteLogic::ReadLoginReply(const QString& reply,
                                const std::function<void(const QString&)>& on_completed) {
  const Json parsed = Parse(reply);
  if (parsed.is_discarded()) {
    if (on_completed) on_completed("error");
    return;
  }
  if (!parsed.is_object()) throw NoteError("the login reply is not a JSON object");
  school_id_ = Text(parsed, "schoolid");
  alias_name_ = Text(parsed, "aliasname");
  is_admin_ = Text(parsed, "isadmin");
  role_id_ = Text(parsed, "roleid");
  msg_ = Text(parsed, "msg");
  session_id_ = Text(parsed, "sessionid");
  if (on_completed) on_completed(msg_);
}

// `page` serves twice: as a query field set by the caller and as the key under which the reply is
// stored. `shared` only chooses which flag the notes get.
void TNoteLogic::RequestList(const QString& path, const FormFields& fields, const QString& page,
                             bool shared) {
  Show("正在获取讲义列表");
  controller_.Get(web::NoteServiceUrl() + path + web::QueryText(fields),
                  WhileAlive([this, page, shared](const QString& reply) { ReadListReply(reply, page, shared); }),
                  WhileAlive([this](const QString&) {
                    Hide();
                    Error(kNetworkError);
                  }),
                  TextEncoding::kUtf8, kRequestTimeoutMs);
}

void TNoteLogic::ReadListReply(const QString& reply, const QString& page, bool shared) {
  // Covers the early return and the throws below as well; on the normal path the overlay is hidden
  // after OnGetNoteListCompleted has returned.
  const Finally hide([this] { Hide(); });
  // An ended session is said as such, not shown as an unchanged page.
  if (reply == kNoLogin) return Error(kLoginTimeout);
  const Json parsed = Parse(reply);
  if (!parsed.is_discarded()) {
    if (!parsed.is_object()) throw NoteError("the note list reply is not a JSON object");
    // The old page goes only once a JSON object has arrived; a reply that is not JSON leaves it in
    // place and is still reported as completed. Own, shared and other teachers' lists use the same
    // keys, so page "1" of one replaces page "1" of another.
    note_list_.erase(page);
    // A reply without the totals keeps those of the previous list.
    notes_total_number_ = JsonInt(parsed, "totalnumber").value_or(notes_total_number_);
    notes_total_page_ = JsonInt(parsed, "totalpage").value_or(notes_total_page_);
    const auto cont = parsed.find("cont");
    if (cont != parsed.end() && cont->is_array()) {
      for (const Json& element : *cont) {
        if (!element.is_object()) throw NoteError("a note of the list is not a JSON object");
        auto note = std::make_unique<TNote>();
        note->LoadFromJson(&element);
        (shared ? note->IsShare : note->IsMod) = true;
        // The page's entry is created by its first note, so an empty or missing "cont" leaves no
        // entry for that page in note_list_.
        note_list_[page].push_back(std::move(note));
      }
    }
  }
  if (OnGetNoteListCompleted) OnGetNoteListCompleted(page);
}

void TNoteLogic::GetMyNoteList(const QString& page, const QString& count_per_page) {
  RequestList("/plan/getUserNotes.php",
              {{"sessionid", session_id_}, {"teacherid", user_id_}, {"page", page},
               {"pagenum", count_per_page}},
              page, false);
}

void TNoteLogic::GetShareNoteList(const QString& page, const QString& count_per_page) {
  RequestList("/plan/getShareNotes.php",
              {{"sessionid", session_id_}, {"page", page}, {"pagenum", count_per_page}}, page,
              true);
}

// Asks the same address as GetMyNoteList, with the given teacher in place of the client's own
// user_id_.
void TNoteLogic::GetUserNoteList(const QString& page, const QString& teacher_id,
                                 const QString& count_per_page) {
  RequestList("/plan/getUserNotes.php",
              {{"sessionid", session_id_}, {"teacherid", teacher_id}, {"page", page},
               {"pagenum", count_per_page}},
              page, false);
}

void TNoteLogic::GetTeacher() {
  Show("正在获取老师列表");
  controller_.Get(
      web::NoteServiceUrl() + "/plan/getTeacher.php" + web::QueryText({{"sessionid", session_id_}}),
      WhileAlive([this](const QString& reply) { ReadTeacherReply(reply); }),
      WhileAlive([this](const QString&) {
        Hide();
        Error(kNetworkError);
      }),
      TextEncoding::kUtf8, kRequestTimeoutMs);
}

void TNoteLogic::ReadTeacherReply(const QString& reply) {
  const Finally hide([this] { Hide(); });
  // Tested before the list is cleared, so an ended session keeps the teachers already read. A
  // reply that is not JSON, by contrast, leaves the list empty and still calls GetTeacherListOver.
  if (reply == kNoLogin) return Error(kLoginTimeout);
  teacher_list_.clear();
  const Json parsed = Parse(reply);
  if (!parsed.is_discarded()) {
    if (!parsed.is_array()) throw NoteError("the teacher list reply is not a JSON array");
    for (const Json& element : parsed) {
      if (!element.is_object()) throw NoteError("a teacher of the list is not a JSON object");
      teacher_list_.emplace_back(Text(element, "teachername"), Text(element, "teacherid"));
    }
  }
  if (GetTeacherListOver) GetTeacherListOver();
}

// `result` names the callback member to call, and is looked up when the reply arrives, not when
// the request was sent. Without a callback only the overlay is hidden.
void TNoteLogic::ReadStatusReply(const QString& reply, StatusCallback TNoteLogic::*result,
                                 const std::array<const char*, 4>& texts) {
  Hide();
  if (!(this->*result)) return;
  static const char* const kReplies[] = {"ok", "error1", "no", "null"};
  if (reply == kNoLogin) return Error(kLoginTimeout);
  // `texts` runs parallel to kReplies: "no" is at index 2, so the callback gets texts[2] and
  // false. Only "ok", at index 0, counts as success; an unknown reply is passed on word for word
  // as a failure.
  for (size_t i = 0; i < 4; ++i) {
    if (reply == kReplies[i]) return (this->*result)(QString::fromUtf8(texts[i]), i == 0);
  }
  (this->*result)(reply, false);
}

// `texts` is copied into the callback, but only as pointers: the strings must outlive the request,
// as literals do.
void TNoteLogic::RequestStatus(const QString& path, const FormFields& fields, const QString& hint,
                               StatusCallback TNoteLogic::*result,
                               const std::array<const char*, 4>& texts) {
  Show(hint);
  controller_.Get(
      web::NoteServiceUrl() + path + web::QueryText(fields),
      WhileAlive([this, result, texts](const QString& reply) { ReadStatusReply(reply, result, texts); }),
      WhileAlive([this](const QString&) {
        Hide();
        Error(kNetworkError);
      }),
      TextEncoding::kUtf8, kRequestTimeoutMs);
}

// The four texts here and in the methods below stand in the order of kReplies: done, failed, no
// permission, no such note.
void TNoteLogic::SetShareNote(const QString& id, const QString& share) {
  RequestStatus("/plan/setShareNotes.php", {{"id", id}, {"sessionid", session_id_}, {"isshare", share}},
                "正在发起请求", &TNoteLogic::SetShareOVer,
                {"分享讲义成功", "分享讲义失败", "您没有权限分享该讲义", "不存在该讲义"});
}

void TNoteLogic::SetTop(const QString& id, const QString& top) {
  RequestStatus("/plan/setTop.php", {{"id", id}, {"sessionid", session_id_}, {"istop", top}},
                "正在发起请求", &TNoteLogic::SetTopOver,
                {"讲义置顶成功", "讲义置顶失败", "您没有权限置顶该讲义", "不存在该讲义"});
}

void TNoteLogic::UpdateNoteName(const QString& id, const QString& title, const QString& detail) {
  RequestStatus("/plan/update_name.php",
                {{"id", id}, {"sessionid", session_id_}, {"title", title}, {"detail", detail}},
                "正在发起请求", &TNoteLogic::RenameOver,
                {"修改标题成功", "修改标题失败", "您没有权限修改该讲义", "不存在该讲义"});
}

// Success does not touch note_list_; the deleted note stays in its stored page until that page is
// fetched again.
void TNoteLogic::DelNote(const QString& id) {
  RequestStatus("/plan/del.php", {{"id", id}, {"sessionid", session_id_}}, "正在发起删除请求",
                &TNoteLogic::DelNoteOver,
                {"删除成功", "删除失败", "您没有权限删除该讲义", "不存在该讲义"});
}

void TNoteLogic::GetShareQrCode(const QString& id) {
  controller_.GetFile(
      web::NoteServiceUrl() + "/plan/qrcode.php" +
          web::QueryText({{"id", id}, {"b", user_id_}, {"sessionid", session_id_}}),
      WhileAlive([this](const QByteArray& picture) {
        if (!GetQrCodeOver) return;
        if (picture.isEmpty()) return GetQrCodeOver(nullptr, false, "空文件，获取二维码失败");
        // The pointer refers to the reply's own bytes, so a receiver that needs the picture after
        // the callback must copy it.
        GetQrCodeOver(&picture, true, "ok");
      }),
      WhileAlive([this](const QString&) {
        if (GetQrCodeOver) GetQrCodeOver(nullptr, false, "网络错误请稍后再试");
      }));
}

void TNoteLogic::Upload(const QString& id, const QString& title, const QString& detail,
                        const QString& share, const QString& top, const QString& file_path) {
  QFile file(file_path);
  // Thrown straight to the caller before any overlay is shown, not reported through OnError. The
  // isFile test keeps folders out.
  if (!QFileInfo(file_path).isFile() || !file.open(QIODevice::ReadOnly)) throw NoteError("文件不存在");
  UploadDocument(id, title, detail, share, top, file.readAll(), QFileInfo(file_path).fileName());
}

// Sends the document and its details as one multipart form. The teacher's name and school come
// from the login reply and are empty before it.
void TNoteLogic::UploadDocument(const QString& id, const QString& title, const QString& detail,
                                const QString& share, const QString& top, const QByteArray& document,
                                const QString& file_name) {
  Show("正在上传，请等待一下");
  auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
  // Without an id the part is left out altogether, not sent empty.
  if (!id.isEmpty()) AddTextPart(*body, "id", id);
  AddTextPart(*body, "teacherid", user_id_);
  AddTextPart(*body, "teachername", alias_name_);
  AddTextPart(*body, "schoolid", school_id_);
  AddTextPart(*body, "title", title);
  AddTextPart(*body, "detail", detail);
  AddTextPart(*body, "isshare", share);
  AddTextPart(*body, "istop", top);
  QHttpPart content;
  content.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QStringLiteral("form-data; name=\"content\"; filename=\"%1\"").arg(file_name));
  content.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
  content.setBody(document);
  body->append(content);

  // Replaces the first hint. A single Hide answers both Show calls, so an overlay that counted its
  // showings would stay up.
  Show("正在发起请求");
  // The session goes in the address, like every request after login, so the service checks it
  // before it reads the body.
  controller_.Post(web::NoteUploadUrl() + "/wx/plan/up_file.php" + web::QueryText({{"sessionid", session_id_}}),
                   std::move(body),
                   WhileAlive([this](const QString& reply) {
                     // The reply is handed over unread: unlike in the other handlers, "nologin" is
                     // not recognised here, so OnUploadCompleted has to tell success from refusal
                     // itself.
                     const Finally hide([this] { Hide(); });
                     if (OnUploadCompleted) OnUploadCompleted(reply);
                   }),
                   WhileAlive([this](const QString&) {
                     Hide();
                     // Runs before the error message, so the receiver has dealt with the failed
                     // upload by the time OnError is called.
                     if (OnUploadFailed) OnUploadFailed();
                     Error(kNetworkError);
                   }),
                   TextEncoding::kAnsi, kUploadTimeoutMs);
}

}  // namespace qz::notes
