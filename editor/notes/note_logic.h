#pragma once
// The lesson-note service's client: login, note lists, flags, rename, delete, QR code, upload.
// Every request goes through the web request controller; results come back through callbacks.
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "editor/notes/note.h"
#include "editor/web/http_controller.h"

namespace qz::notes {

// Raised by Upload when the file to send does not exist.
class NoteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TNoteLogic {
 public:
  using StatusCallback = std::function<void(const QString& message, bool ok)>;
  // The picture bytes are valid only during the call; null on failure.
  using QrCallback = std::function<void(const QByteArray* picture, bool ok, const QString& message)>;

  TNoteLogic(QString user_id, QString password,
             web::HttpController& controller = web::GlobalHttpController());
  ~TNoteLogic();
  TNoteLogic(const TNoteLogic&) = delete;
  TNoteLogic& operator=(const TNoteLogic&) = delete;

  std::function<void(const QString&)> ShowWaiting;
  std::function<void()> HideWating;
  std::function<void(const QString&)> OnError;
  std::function<void(const QString& page)> OnGetNoteListCompleted;
  std::function<void(const QString& reply)> OnUploadCompleted;
  // The upload's request failed (no reply came); OnError then reports it.
  std::function<void()> OnUploadFailed;
  StatusCallback SetShareOVer;
  StatusCallback SetTopOver;
  StatusCallback RenameOver;
  StatusCallback DelNoteOver;
  QrCallback GetQrCodeOver;
  std::function<void()> GetTeacherListOver;

  // Logs in; `on_completed` gets the reply's "msg" ("error" for a reply that is not JSON).
  void GetSession(std::function<void(const QString&)> on_completed,
                  std::function<void(const QString&)> on_error);
  void GetMyNoteList(const QString& page, const QString& count_per_page);
  void GetShareNoteList(const QString& page, const QString& count_per_page);
  void GetUserNoteList(const QString& page, const QString& teacher_id, const QString& count_per_page);
  void GetTeacher();
  void SetShareNote(const QString& id, const QString& share);
  void SetTop(const QString& id, const QString& top);
  void UpdateNoteName(const QString& id, const QString& title, const QString& detail);
  void DelNote(const QString& id);
  void GetShareQrCode(const QString& id);
  // Sends a document as a new note (empty id) or a changed one; NoteError when the file is missing.
  // The file is read at once: what it holds later is not sent.
  void Upload(const QString& id, const QString& title, const QString& detail, const QString& share,
              const QString& top, const QString& file_path);
  // The same with the document's bytes, sent under the file name `file_name`.
  void UploadDocument(const QString& id, const QString& title, const QString& detail, const QString& share,
                      const QString& top, const QByteArray& document, const QString& file_name);

  // Reply handling, as the requests' callbacks run it (public for the reply fuzzer). Replies of
  // the wrong JSON kind raise NoteError after the callbacks that must still run.
  void ReadLoginReply(const QString& reply, const std::function<void(const QString&)>& on_completed);
  void ReadListReply(const QString& reply, const QString& page, bool shared);
  void ReadTeacherReply(const QString& reply);
  void ReadStatusReply(const QString& reply, StatusCallback TNoteLogic::*result,
                       const std::array<const char*, 4>& texts);

  // Notes by the page text they were asked for; each page's notes live until that page is
  // loaded again or the client is released.
  [[nodiscard]] const std::map<QString, std::vector<std::unique_ptr<TNote>>>& NoteList() const {
    return note_list_;
  }
  [[nodiscard]] int NoteCount() const { return notes_total_number_; }
  [[nodiscard]] int NoteTotalPagePage() const { return notes_total_page_; }
  // Pairs of teacher name and teacher id from the last teacher list.
  [[nodiscard]] const std::vector<std::pair<QString, QString>>& TeacherList() const {
    return teacher_list_;
  }
  [[nodiscard]] const QString& SchoolId() const { return school_id_; }
  [[nodiscard]] const QString& TeacherName() const { return alias_name_; }
  [[nodiscard]] const QString& RoleId() const { return role_id_; }
  [[nodiscard]] const QString& UserId() const { return user_id_; }
  [[nodiscard]] const QString& TeacherId() const { return user_id_; }
  [[nodiscard]] bool Admin() const { return is_admin_ == "1"; }
  // The session id, for requests of other parts (note files); never to be logged.
  [[nodiscard]] const QString& SessionId() const { return session_id_; }

 private:
  void RequestList(const QString& path, const web::FormFields& fields, const QString& page,
                   bool shared);
  void RequestStatus(const QString& path, const web::FormFields& fields, const QString& hint,
                     StatusCallback TNoteLogic::*result, const std::array<const char*, 4>& texts);
  void Show(const QString& hint) const;
  void Hide() const;
  void Error(const QString& message) const;
  // Wraps a callback so that it does nothing once this client is gone.
  template <typename Function>
  auto WhileAlive(Function function);

  web::HttpController& controller_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  QString user_id_;
  QString password_;
  QString school_id_, alias_name_, is_admin_, role_id_, msg_, session_id_;
  std::map<QString, std::vector<std::unique_ptr<TNote>>> note_list_;
  int notes_total_number_ = 0;
  int notes_total_page_ = 0;
  std::vector<std::pair<QString, QString>> teacher_list_;
};

}  // namespace qz::notes
