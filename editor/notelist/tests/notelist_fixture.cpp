#include "editor/notelist/tests/notelist_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <zip.h>

namespace qz::notelist::test {

QByteArray ZipBytes(const std::map<std::string, std::string>& entries) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.zip").toStdString();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, text] : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
    // strings must live until then; the map passed by reference does.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  // Closing is what writes the archive to disk, so it must come before the read. The temporary
  // folder goes when the function returns, hence bytes rather than a path.
  zip_close(archive);
  return ReadAll(QString::fromStdString(path));
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed assertion leaves only this function; the caller runs on with the failure recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void FakeDocumentHost::OpenForEditing(const EditorDocument& opened) {
  edited.push_back({opened.file, opened.work_folder, opened.caption, opened.texts, opened.unsent});
  editor_visible = true;
  // A document opened as unsent counts as changed before any Edit.
  changed = opened.unsent;
  document = opened.file.isEmpty() ? QByteArray() : ReadAll(opened.file);
}

void FakeDocumentHost::CloseEditor() {
  // The callback runs while the editor still reports itself visible and holds its document, so a
  // save from inside it writes the current bytes.
  if (OnEditorClosing) OnEditorClosing();
  editor_visible = false;
}

bool FakeDocumentHost::SaveDocument(const QString& file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(document);
  changed = false;
  return true;
}

void FakeDocumentHost::ShowInViewer(const QString& file, const QString& work_folder) {
  viewed.push_back({file, work_folder, {}, {}, false});
}

void FakeDocumentHost::Edit(const QByteArray& bytes) {
  document = bytes;
  changed = true;
}

void NoteFrameTest::Start(const QStringList& service_options, const QString& user, const QString& password) {
  service_ = std::make_unique<notes::test::RunningService>(service_options);
  editor::DialogService::Install(&dialogs_);
  OpenFrame(user, password);
}

void NoteFrameTest::OpenFrame(const QString& user, const QString& password) {
  // Destroying the old frame first keeps two frames from existing at once on the same folders.
  frame_.reset();
  const QDir documents(documents_.path());
  folders_ = {documents.filePath("localnotesinfo"), documents.filePath("locallrtemp"), documents.path()};
  frame_ = std::make_unique<TNoteFrame>(nullptr, user, password, *documents_host_, folders_, [this] { ++ended_; });
  frame_->resize(948, 656);
  // The capture copies the frame's own handler before the assignment replaces it. That handler
  // runs first, so the count rises only after the page has been handled.
  frame_->Client().OnGetNoteListCompleted = [this, inner = frame_->Client().OnGetNoteListCompleted](const QString& page) {
    inner(page);
    ++lists_shown_;
  };
}

bool NoteFrameTest::StartLoggedIn(const QStringList& service_options) {
  Start(service_options);
  return ShowsList([&] { frame_->LoadDataToFrame(); }) && frame_->isVisible();
}

bool NoteFrameTest::ShowsList(const std::function<void()>& action) {
  const int before = lists_shown_;
  action();
  // An ended frame stops the wait early and gives false. With a count of 2 beforehand, 3 gives
  // true as long as ended_ is 0; OpenFrame does not reset either counter.
  return notes::test::WaitFor([&] { return lists_shown_ > before || ended_ > 0; }) && ended_ == 0;
}

bool NoteFrameTest::ClickTab(const char* tab) {
  auto* button = frame_->findChild<QPushButton*>(tab);
  return button != nullptr && ShowsList([&] { QTest::mouseClick(button, Qt::LeftButton); });
}

bool NoteFrameTest::AdminShowsNotesOf(const QString& teacher) {
  OpenFrame("admin", notes::test::kAdminPassword);
  if (!ShowsList([&] { frame_->LoadDataToFrame(); }) || !ClickTab("btn_TeacherNotes")) return false;
  auto* teachers = frame_->findChild<QListWidget*>("lst_Teachers");
  const auto rows = teachers->findItems(teacher, Qt::MatchExactly);
  // Two teachers with the same name give false, as does none.
  return rows.size() == 1 && ShowsList([&] { frame_->SelectTeacher(teachers->row(rows[0])); });
}

std::vector<QString> NoteFrameTest::PushedTabs() const {
  std::vector<QString> pushed;
  for (const char* tab : {"btn_MyNotes", "btn_ShareNotes", "btn_TeacherNotes"}) {
    if (frame_->findChild<QPushButton*>(tab)->isChecked()) pushed.emplace_back(tab);
  }
  return pushed;
}

NoteCard* NoteFrameTest::CardTitled(const QString& title) const {
  for (NoteCard* card : frame_->Cards()) {
    if (card->Note().Title == title) return card;
  }
  return nullptr;
}

// Each poll calls find again, so a card made or replaced during the wait is picked up. Visibility
// is judged relative to the frame, whether or not the frame itself is shown.
QAbstractButton* NoteFrameTest::Showing(const std::function<QAbstractButton*()>& find) const {
  QAbstractButton* button = nullptr;
  notes::test::WaitFor([&] {
    button = find();
    return button != nullptr && button->isVisibleTo(frame_.get()) && button->isEnabled();
  });
  return button != nullptr && button->isVisibleTo(frame_.get()) && button->isEnabled() ? button : nullptr;
}

void NoteFrameTest::Press(const QString& title, const char* button) {
  QAbstractButton* pressed = Showing([&]() -> QAbstractButton* {
    NoteCard* card = CardTitled(title);
    return card == nullptr ? nullptr : card->Button(button);
  });
  ASSERT_NE(pressed, nullptr) << title.toStdString() << ": " << button;
  QTest::mouseClick(pressed, Qt::LeftButton);
}

void NoteFrameTest::Click(const char* button) {
  QAbstractButton* clicked = Showing([&] { return frame_->findChild<QAbstractButton*>(button); });
  ASSERT_NE(clicked, nullptr) << button;
  QTest::mouseClick(clicked, Qt::LeftButton);
}

std::vector<QString> NoteFrameTest::Titles() const {
  std::vector<QString> titles;
  for (NoteCard* card : frame_->Cards()) titles.push_back(card->Note().Title);
  return titles;
}

QString NoteFrameTest::CreateNote(const QString& title, const QByteArray& document) {
  Click("SkinFMXButton1");
  frame_->findChild<QLineEdit*>("edt_Title")->setText(title);
  frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText("detail of " + title);
  Click("btn_OkNew");
  // Opening a document overwrites the host's bytes and changed flag, so the edit must follow the
  // opening.
  host_.Edit(document);
  // The answer has to be queued before closing the editor raises the question.
  dialogs_.answers.push_back(true);
  // The upload's reply reloads the page.
  EXPECT_TRUE(ShowsList([&] { host_.CloseEditor(); }));
  NoteCard* card = CardTitled(title);
  // Empty when no shown card has the title; with duplicates the first card wins.
  return card == nullptr ? QString() : QString::number(card->Note().Id);
}

std::vector<QString> NoteFrameTest::Messages() const {
  std::vector<QString> texts;
  for (const auto& shown : dialogs_.shown) texts.push_back(shown.text);
  return texts;
}

QString NoteFrameTest::LastMessage() const { return dialogs_.shown.empty() ? QString() : dialogs_.shown.back().text; }

QString NoteFrameTest::PageText() const {
  return frame_->findChild<QLabel*>("lbl_PageIndexText")->text();
}

int NoteFrameTest::Requests(const QString& path) const { return static_cast<int>(service_->Log().count(path)); }

int NoteFrameTest::Uploads() const { return Requests("POST /wx/plan/up_file.php "); }

void NoteFrameTest::TearDown() {
  // The frame goes while the service, host and dialogs it uses still exist. The dialogs are then
  // uninstalled because they die with this fixture, and the variable is cleared so it cannot reach
  // the next test in the process.
  frame_.reset();
  editor::DialogService::Install(nullptr);
  qunsetenv("QZ_NOTES_FILES_URL");
}

}  // namespace qz::notelist::test
