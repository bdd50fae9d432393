/*
 * Builds the note list's controls and turns clicks into requests on the service client, whose
 * callbacks bring the results back into the widgets. LoadDataToFrame starts it all: the frame
 * stays hidden until the login succeeds, and then SwitchList asks for the first page. list_,
 * current_page_ and, for the teachers' tab, school_teacher_name_ decide what RequestPage and
 * ReloadPage fetch, so they have to be right before a request goes out. FillList swaps the old
 * cards for the page that arrived, and a button on a card comes back through RunCardCommand.
 */
#include "editor/notelist/note_frame.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/core/dialog_service.h"
#include "editor/notelist/note_texts.h"
#include "editor/waiting/waiting_overlay.h"
#include "editor/web/service_addresses.h"

namespace qz::notelist {
namespace {

constexpr int kCardSpacing = 20;
const char* const kCaption = "提示";

// Notes a page: own and shared lists four, a teacher's list three.
QString PageSize(NoteListKind list) { return list == NoteListKind::kTeacher ? "3" : "4"; }

// The style sheet set in BuildControls finds several of these buttons by object name, so renaming
// one here without changing the sheet loses its look with no error.
QPushButton* FlatButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// Only puts the paths together; nothing is created on disk here. The values are positional and
// must follow the order of the members of NoteFolders.
NoteFolders NoteFolders::InDocuments() {
  const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  return {documents.filePath("localnotesinfo"), documents.filePath("locallrtemp"), documents.path()};
}

// The stores read the member folders_, not the parameter, which has been moved from; folders_
// therefore has to be declared before them in the class. Unsent documents get a root of their own
// below the cache folder, and both stores are told apart by service address and user id. The
// callbacks are set here, before LoadDataToFrame can send the first request.
TNoteFrame::TNoteFrame(QWidget* owner, const QString& user_id, const QString& password,
                       INoteDocumentHost& documents, NoteFolders folders,
                       std::function<void()> end_program, web::HttpController& controller)
    : QWidget(owner),
      documents_(documents),
      folders_(std::move(folders)),
      cache_(TeacherFolder(folders_.cache, web::NoteServiceUrl(), user_id)),
      unsent_(TeacherFolder(QDir(folders_.cache).filePath("unsent"), web::NoteServiceUrl(), user_id)),
      work_folders_(folders_.documents),
      end_program_(std::move(end_program)),
      controller_(controller),
      notes_(std::make_unique<notes::TNoteLogic>(user_id, password, controller)) {
  // A child that was hidden explicitly stays hidden when its window is shown, so the list does not
  // appear before LoginCompleted shows it.
  hide();
  QDir().mkpath(folders_.temp);
  // One shot: starting the timer again while it runs restarts the wait, so the upload question
  // comes once. OfferOpenDocument stops it when it asks the question itself.
  upload_timer_.setSingleShot(true);
  upload_timer_.setInterval(kUploadDelayMs);
  connect(&upload_timer_, &QTimer::timeout, this, &TNoteFrame::AskUpload);
  documents_.OnEditorClosing = [guard = QPointer<TNoteFrame>(this)] {
    if (guard) guard->EditorClosing();
  };
  BuildControls();
  SetClientCallbacks();
  // A reply the client cannot read reaches the user through the controller's message; during
  // the login it ends the program, which would otherwise wait invisibly.
  web_messages_ = controller_.AddMessageHandler([guard = QPointer<TNoteFrame>(this)](const QString& text) {
    if (!guard) return;
    if (guard->logging_in_) return guard->LoginFailed(QStringLiteral("身份验证失败！"));
    guard->Say(text);
  });
}

// The controller and the document host are held by reference and may live on, so the handler and
// the callback registered in the constructor are taken back here.
TNoteFrame::~TNoteFrame() {
  delete waiting_.data();  // not a child of the frame while it is hidden
  controller_.RemoveMessageHandler(web_messages_);
  documents_.OnEditorClosing = nullptr;
}

void TNoteFrame::Say(const QString& text) const {
  editor::DialogService::Current().Inform(text, QString::fromUtf8(kCaption));
}

// Lays out three rows: the tabs with the count and window buttons, the teachers beside the cards,
// and the paging buttons. The three panels come last and are not added to this layout; they are
// shown on demand in front of the list.
void TNoteFrame::BuildControls() {
  setObjectName(QStringLiteral("TNoteFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);

  auto* top = new QHBoxLayout();
  btn_my_notes_ = FlatButton("btn_MyNotes", QStringLiteral("我的讲义"), this);
  btn_share_notes_ = FlatButton("btn_ShareNotes", QStringLiteral("共享讲义"), this);
  btn_teacher_notes_ = FlatButton("btn_TeacherNotes", QStringLiteral("老师讲义"), this);
  // The pushed tab is the current list: one at a time, and a click never releases it (the list
  // switches on the press; the release would otherwise toggle the tab off again).
  auto* tabs = new QButtonGroup(this);
  tabs->setExclusive(true);
  for (QPushButton* tab : {btn_my_notes_, btn_share_notes_, btn_teacher_notes_}) {
    tab->setCheckable(true);
    tabs->addButton(tab);
    top->addWidget(tab);
  }
  connect(btn_my_notes_, &QPushButton::pressed, this, [this] { SwitchList(NoteListKind::kOwn); });
  connect(btn_share_notes_, &QPushButton::pressed, this, [this] { SwitchList(NoteListKind::kShared); });
  connect(btn_teacher_notes_, &QPushButton::pressed, this, [this] { SwitchList(NoteListKind::kTeacher); });
  top->addSpacing(24);
  lbl_note_count_ = new QLabel(this);
  lbl_note_count_->setObjectName(QStringLiteral("lbl_NoteCount"));
  top->addWidget(lbl_note_count_);
  top->addStretch();
  auto* new_note = FlatButton("SkinFMXButton1", QStringLiteral("＋ 新建讲义"), this);
  connect(new_note, &QPushButton::clicked, this, &TNoteFrame::ShowNewNotePanel);
  top->addWidget(new_note);
  auto* close = FlatButton("SkinFMXButton3", QStringLiteral("✕"), this);
  // This goes through the window's closeEvent, so while the editor is visible the button closes
  // the editor and the list stays open.
  connect(close, &QPushButton::clicked, this, [this] { window()->close(); });
  top->addWidget(close);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout();
  lst_teachers_ = new QListWidget(this);
  lst_teachers_->setObjectName(QStringLiteral("lst_Teachers"));
  lst_teachers_->setFixedWidth(150);
  lst_teachers_->hide();
  connect(lst_teachers_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SelectTeacher(lst_teachers_->row(item)); });
  middle->addWidget(lst_teachers_);
  cards_ = new QWidget(this);
  cards_->setObjectName(QStringLiteral("lv_Notes"));
  cards_layout_ = new QHBoxLayout(cards_);
  cards_layout_->setSpacing(kCardSpacing);
  cards_layout_->setContentsMargins(0, 0, 0, 0);
  // The stretch has to stay the last item. FillList inserts its cards at 0, 1, 2 and so on in
  // front of it, which keeps a page with few cards packed at the start of the row.
  cards_layout_->addStretch();
  middle->addWidget(cards_, 1);
  layout->addLayout(middle, 1);

  auto* paging = new QHBoxLayout();
  paging->addStretch();
  auto* first = FlatButton("lbl_FirstPage", QStringLiteral("首页"), this);
  auto* previous = FlatButton("lbl_PrePage", QStringLiteral("上一页"), this);
  auto* index = FlatButton("lbl_PageIndexNumber", QString(), this);
  auto* next = FlatButton("btn_NextPage", QStringLiteral("下一页"), this);
  auto* end = FlatButton("lbl_EndPage", QStringLiteral("尾页"), this);
  lbl_page_index_ = new QLabel(QStringLiteral("0/0"), index);
  lbl_page_index_->setObjectName(QStringLiteral("lbl_PageIndexText"));
  index->setMinimumWidth(60);
  auto* index_layout = new QHBoxLayout(index);
  index_layout->setContentsMargins(0, 0, 0, 0);
  index_layout->addWidget(lbl_page_index_, 0, Qt::AlignCenter);
  // The label lies on top of the page button. Letting the mouse through makes a click on the
  // number reload the page, just as a click beside it does.
  lbl_page_index_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(first, &QPushButton::pressed, this, &TNoteFrame::FirstPage);
  connect(previous, &QPushButton::pressed, this, &TNoteFrame::PreviousPage);
  connect(index, &QPushButton::clicked, this, &TNoteFrame::ReloadPage);
  connect(next, &QPushButton::pressed, this, &TNoteFrame::NextPage);
  connect(end, &QPushButton::pressed, this, &TNoteFrame::EndPage);
  for (QPushButton* button : {first, previous, index, next, end}) paging->addWidget(button);
  paging->addStretch();
  layout->addLayout(paging);

  rename_panel_ = BuildRenamePanel();
  qr_panel_ = BuildQrPanel();
  new_panel_ = BuildNewNotePanel();

  // Set on the frame, the sheet also reaches the widgets inside it, panels included. The :checked
  // rules work because the tabs were made checkable above.
  setStyleSheet(QStringLiteral(
      "QPushButton#btn_MyNotes, QPushButton#btn_ShareNotes, QPushButton#btn_TeacherNotes {"
      " font-size: 16px; padding: 6px 14px; color: #5a6b7d; border: none; }"
      "QPushButton#btn_MyNotes:checked, QPushButton#btn_ShareNotes:checked,"
      " QPushButton#btn_TeacherNotes:checked { color: #2f80ed; border-bottom: 3px solid #2f80ed; }"
      "QPushButton#SkinFMXButton1 { background: #2f80ed; color: white; border-radius: 4px; padding: 6px 14px; }"
      "QPushButton#lbl_FirstPage, QPushButton#lbl_PrePage, QPushButton#btn_NextPage,"
      " QPushButton#lbl_EndPage, QPushButton#lbl_PageIndexNumber { color: #2f80ed; padding: 4px 10px; }"
      "QFrame#lyt_ChangeInfoBkg, QFrame#Img_NewBkg, QFrame#rect_ShareComment {"
      " background: rgba(0, 0, 0, 110); }"
      "QFrame#panelBox { background: white; border-radius: 8px; }"));
}

// Builds the panel without filling it: RunCardCommand puts the note's texts in before showing it.
PanelBackdrop* TNoteFrame::BuildRenamePanel() {
  auto* panel = new PanelBackdrop("lyt_ChangeInfoBkg", this);
  QVBoxLayout* box = panel->BoxLayout();
  // The heading with the close button, which looks pushed while pressed and closes on release.
  auto* heading = new QHBoxLayout();
  heading->addWidget(new QLabel(QStringLiteral("修改讲义信息"), panel));
  heading->addStretch();
  auto* close = FlatButton("SkinFMXButton6", QStringLiteral("✕"), panel);
  heading->addWidget(close);
  box->addLayout(heading);
  edt_change_name_ = new QLineEdit(panel);
  edt_change_name_->setObjectName(QStringLiteral("edt_ChangeName"));
  mmo_change_detail_ = new QPlainTextEdit(panel);
  mmo_change_detail_->setObjectName(QStringLiteral("mmo_ChangeDetail"));
  mmo_change_detail_->setFixedHeight(80);
  box->addWidget(edt_change_name_);
  box->addWidget(mmo_change_detail_);
  auto* row = new QHBoxLayout();
  auto* cancel = new QPushButton(QStringLiteral("取消"), panel);
  cancel->setObjectName(QStringLiteral("SkinFMXButton4"));
  auto* ok = new QPushButton(QStringLiteral("确定"), panel);
  ok->setObjectName(QStringLiteral("btn_ChangeInfo"));
  row->addStretch();
  row->addWidget(cancel);
  row->addWidget(ok);
  box->addLayout(row);
  // One way out for the backdrop and both cancelling buttons. It must be assigned before the
  // connects below, which copy it. rename_panel_ is read when the handler runs, by which time
  // BuildControls has stored the panel returned here. Resetting renaming_ makes a later
  // ConfirmRename return without sending anything.
  panel->on_backdrop = [this] {
    rename_panel_->hide();
    renaming_.reset();
  };
  connect(cancel, &QPushButton::clicked, this, panel->on_backdrop);
  connect(close, &QPushButton::clicked, this, panel->on_backdrop);
  connect(ok, &QPushButton::clicked, this, &TNoteFrame::ConfirmRename);
  return panel;
}

PanelBackdrop* TNoteFrame::BuildQrPanel() {
  auto* panel = new PanelBackdrop("rect_ShareComment", this);
  QVBoxLayout* box = panel->BoxLayout();
  panel->on_backdrop = [panel] { panel->hide(); };
  img_qr_code_ = new QLabel(panel);
  img_qr_code_->setObjectName(QStringLiteral("img_CommentQRCode"));
  img_qr_code_->setFixedSize(240, 240);
  // A picture of any size is stretched to the fixed 240 by 240 square.
  img_qr_code_->setScaledContents(true);
  box->addWidget(img_qr_code_, 0, Qt::AlignCenter);
  auto* close = new QPushButton(QStringLiteral("关闭"), panel);
  close->setObjectName(QStringLiteral("SkinFMXButton10"));
  box->addWidget(close, 0, Qt::AlignCenter);
  connect(close, &QPushButton::clicked, panel, &QWidget::hide);
  return panel;
}

// Sets no on_backdrop, unlike the other two panels. Cancelling merely hides the panel; the typed
// texts stay in the fields until ShowNewNotePanel clears them.
PanelBackdrop* TNoteFrame::BuildNewNotePanel() {
  auto* panel = new PanelBackdrop("Img_NewBkg", this);
  QVBoxLayout* box = panel->BoxLayout();
  box->addWidget(new QLabel(QStringLiteral("新建讲义"), panel));
  edt_title_ = new QLineEdit(panel);
  edt_title_->setObjectName(QStringLiteral("edt_Title"));
  edt_title_->setPlaceholderText(QStringLiteral("标题"));
  mmo_detail_ = new QPlainTextEdit(panel);
  mmo_detail_->setObjectName(QStringLiteral("mmo_Detail"));
  mmo_detail_->setPlaceholderText(QStringLiteral("简介"));
  mmo_detail_->setFixedHeight(80);
  box->addWidget(edt_title_);
  box->addWidget(mmo_detail_);
  auto* row = new QHBoxLayout();
  auto* close = new QPushButton(QStringLiteral("取消"), panel);
  close->setObjectName(QStringLiteral("btn_CloseNew"));
  auto* ok = new QPushButton(QStringLiteral("确定"), panel);
  ok->setObjectName(QStringLiteral("btn_OkNew"));
  row->addStretch();
  row->addWidget(close);
  row->addWidget(ok);
  box->addLayout(row);
  connect(close, &QPushButton::clicked, panel, &QWidget::hide);
  connect(ok, &QPushButton::clicked, this, &TNoteFrame::ConfirmNewNote);
  return panel;
}

void TNoteFrame::SetClientCallbacks() {
  // Every callback reaches the frame through a guard: replies may arrive after it is gone.
  const QPointer<TNoteFrame> guard(this);
  notes::TNoteLogic& client = *notes_;
  client.ShowWaiting = [guard](const QString& hint) {
    if (guard) guard->ShowWaiting(hint);
  };
  client.HideWating = [guard] {
    if (guard) guard->HideWaiting();
  };
  client.OnGetNoteListCompleted = [guard](const QString& page) {
    if (guard) guard->FillList(page);
  };
  client.OnError = [guard](const QString& message) {
    if (!guard) return;
    // The same callback serves the login and the later requests. During the login an error ends
    // the program; afterwards it is just shown.
    if (guard->logging_in_) return guard->LoginFailed(message);
    guard->Say(message);
  };
  client.RenameOver = [guard](const QString& message, bool ok) {
    if (!guard) return;
    // The panel closes and the rename ends on a refusal too, so another try starts from the card
    // with the note's listed texts.
    guard->rename_panel_->hide();
    guard->renaming_.reset();
    ok ? guard->ReloadPage() : guard->Say(message);
  };
  client.SetTopOver = [guard](const QString& message, bool ok) {
    if (!guard) return;
    if (!ok) return guard->Say(message);
    // Set before the reload, which fetches whatever current_page_ says: the list returns to page 1
    // whether the mark was set or taken off.
    guard->current_page_ = 1;
    guard->ReloadPage();
  };
  // Shared by sharing and deleting. Unlike SetTopOver, it reloads the page the user is on.
  auto reload_or_say = [guard](const QString& message, bool ok) {
    if (!guard) return;
    ok ? guard->ReloadPage() : guard->Say(message);
  };
  client.SetShareOVer = reload_or_say;
  client.DelNoteOver = reload_or_say;
  client.GetTeacherListOver = [guard] {
    if (guard) guard->FillTeachers();
  };
  client.OnUploadCompleted = [guard](const QString& reply) {
    if (guard) guard->UploadCompleted(reply);
  };
  client.OnUploadFailed = [guard] {
    if (guard) guard->UploadFailed();
  };
}

void TNoteFrame::LoadDataToFrame() {
  // Raised before the request goes out, so that a failure reported while it is under way is
  // treated as a failed login and not as an ordinary message.
  logging_in_ = true;
  notes_->GetSession([guard = QPointer<TNoteFrame>(this)](const QString& message) {
    if (guard) guard->LoginCompleted(message);
  }, {});
}

// The flag is dropped before the message is shown, so an error arriving later goes to Say and does
// not end the program a second time.
void TNoteFrame::LoginFailed(const QString& message) {
  logging_in_ = false;
  Say(message);
  if (end_program_) end_program_();
}

// The order matters: an error text is ruled out before the role is looked at, and a refused role
// leaves through LoginFailed before the frame is shown or any kept document is touched.
void TNoteFrame::LoginCompleted(const QString& message) {
  if (message.contains("error")) return LoginFailed(QStringLiteral("验证失败，请重新登录"));
  if (notes_->RoleId() == "0") return LoginFailed(QStringLiteral("学生不允许使用！"));
  logging_in_ = false;
  // Documents kept before each service and teacher had a folder of their own go to whoever signs
  // in first (on one computer, almost always the teacher who kept them), as new notes: never
  // onto a note of the same id that may be someone else's.
  unsent_.TakeOver(QDir(folders_.cache).filePath("unsent"));
  show();
  raise();
  btn_teacher_notes_->setVisible(notes_->Admin());
  // Comes last because a filled page leads to OfferUnsent, which should run after TakeOver has
  // brought in the older documents.
  SwitchList(NoteListKind::kOwn);
}

// A request for the teachers' list without admin rights is turned away before any state changes.
void TNoteFrame::SwitchList(NoteListKind list) {
  if (list == NoteListKind::kTeacher && !notes_->Admin()) return;
  // The old cards go at once, without waiting for the reply, so no note of the previous list can
  // be clicked under the new tab.
  for (NoteCard* card : Cards()) delete card;
  current_page_ = 1;
  // Must be set before the request: FillList hands list_ to each card it makes, and RequestPage
  // chooses the call by it.
  list_ = list;
  // The group releases the other tabs.
  (list == NoteListKind::kOwn ? btn_my_notes_ : list == NoteListKind::kShared ? btn_share_notes_ : btn_teacher_notes_)
      ->setChecked(true);
  lst_teachers_->setVisible(list == NoteListKind::kTeacher);
  switch (list) {
    case NoteListKind::kOwn: return notes_->GetMyNoteList("1", PageSize(list));
    case NoteListKind::kShared: return notes_->GetShareNoteList(QString::number(current_page_), PageSize(list));
    // This asks for the teachers, not for notes. FillTeachers then selects the first teacher, and
    // that selection requests the notes.
    case NoteListKind::kTeacher: return notes_->GetTeacher();
  }
}

// Sends the page number as given; keeping it in range and storing it in current_page_ is up to the
// callers.
void TNoteFrame::RequestPage(int page) {
  const QString text = QString::number(page);
  switch (list_) {
    case NoteListKind::kOwn: return notes_->GetMyNoteList(text, PageSize(list_));
    case NoteListKind::kShared: return notes_->GetShareNoteList(text, PageSize(list_));
    case NoteListKind::kTeacher:
      // Despite its name, school_teacher_name_ holds the id that SelectTeacher read from the list
      // item.
      return notes_->GetUserNoteList(text, school_teacher_name_, PageSize(list_));
  }
}

void TNoteFrame::FirstPage() {
  current_page_ = 1;
  RequestPage(current_page_);
}

// From page 3 this requests page 2. From page 1 the counter drops to 0, is put back to 1, and
// nothing is requested.
void TNoteFrame::PreviousPage() {
  if (--current_page_ <= 0) {
    current_page_ = 1;
    return;
  }
  RequestPage(current_page_);
}

// With 5 pages in all, page 4 leads to a request for page 5; from page 5 the counter reaches 6, is
// put back to 5, and nothing is requested.
void TNoteFrame::NextPage() {
  if (++current_page_ > notes_->NoteTotalPagePage()) {
    current_page_ = notes_->NoteTotalPagePage();
    return;
  }
  RequestPage(current_page_);
}

void TNoteFrame::EndPage() {
  current_page_ = notes_->NoteTotalPagePage();
  RequestPage(current_page_);
}

void TNoteFrame::ReloadPage() { RequestPage(current_page_); }

// Returns the cards in the order shown, sorted by their place in the layout, because the child
// list need not follow it. The vector is separate from the child list, so callers can delete the
// cards while walking through it.
std::vector<NoteCard*> TNoteFrame::Cards() const {
  const QList<NoteCard*> found = cards_->findChildren<NoteCard*>(QString(), Qt::FindDirectChildrenOnly);
  std::vector<NoteCard*> cards(found.begin(), found.end());
  std::sort(cards.begin(), cards.end(), [this](NoteCard* a, NoteCard* b) {
    return cards_layout_->indexOf(a) < cards_layout_->indexOf(b);
  });
  return cards;
}

// Runs when a list reply has arrived. The page's text is both the number shown and the key under
// which the client holds that page's notes.
void TNoteFrame::FillList(const QString& page) {
  for (NoteCard* card : Cards()) delete card;
  lbl_note_count_->setText(QStringLiteral("讲义数量：") + QString::number(notes_->NoteCount()));
  const int total = notes_->NoteTotalPagePage();
  // With no pages at all the label reads 0/0, whatever page was asked for.
  const QString shown = total == 0 ? QStringLiteral("0") : page;
  lbl_page_index_->setText(shown + "/" + QString::number(total));
  const auto found = notes_->NoteList().find(shown);
  // The old cards are already deleted here, so a page the client holds no entry for shows as an
  // empty list.
  if (found == notes_->NoteList().end()) return;
  int at = 0;
  for (const auto& note : found->second) {
    // A note that carries no teacher name is shown under the name of the teacher who is signed in.
    const QString name = note->TeacherName.isEmpty() ? notes_->TeacherName() : note->TeacherName;
    auto* card = new NoteCard(*note, list_, name, cards_);
    connect(card, &NoteCard::Command, this, &TNoteFrame::RunCardCommand);
    cards_layout_->insertWidget(at++, card);
  }
  // The service answers again: what it does not have yet is offered once the reply is handled.
  QTimer::singleShot(0, this, &TNoteFrame::OfferUnsent);
}

void TNoteFrame::FillTeachers() {
  lst_teachers_->clear();
  for (const auto& [name, id] : notes_->TeacherList()) {
    auto* item = new QListWidgetItem(name, lst_teachers_);
    // The item shows the name and carries the id, which SelectTeacher reads back from the same
    // role.
    item->setData(Qt::UserRole, id);
    item->setSizeHint(QSize(140, 30));
  }
  // Without teachers no notes are requested, and the cards stay empty as SwitchList left them.
  if (lst_teachers_->count() > 0) SelectTeacher(0);
}

// Serves both a click and the automatic choice in FillTeachers. A row outside the list yields a
// null item and changes nothing. The page goes back to 1 because the former teacher's page number
// means nothing for this one.
void TNoteFrame::SelectTeacher(int row) {
  QListWidgetItem* item = lst_teachers_->item(row);
  if (item == nullptr) return;
  lst_teachers_->setCurrentRow(row);
  current_page_ = 1;
  school_teacher_name_ = item->data(Qt::UserRole).toString();
  notes_->GetUserNoteList("1", school_teacher_name_, PageSize(NoteListKind::kTeacher));
}

// Tells the commands apart by the button's name, so these texts must match the names NoteCard
// sends; an unknown name does nothing.
void TNoteFrame::RunCardCommand(const QString& button, const notes::TNote& note) {
  const QString id = QString::number(note.Id);
  if (button == "btn_MyShare" || button == "btn_adminshareStatus") {
    // The value sent is the wanted state, not the present one: a shared note sends "0" and an
    // unshared one "1". btn_UnShare below sends "0" in either case.
    notes_->SetShareNote(id, note.IsShare ? "0" : "1");
  } else if (button == "btn_UnShare") {
    notes_->SetShareNote(id, "0");
  } else if (button == "btn_Top") {
    // Toggles in the same way: a note already on top sends "0".
    notes_->SetTop(id, note.IsTop ? "0" : "1");
  } else if (button == "btn_Del") {
    if (editor::DialogService::Current().Ask(QStringLiteral("是否删除该讲义？"), QString::fromUtf8(kCaption))) {
      notes_->DelNote(id);
    }
  } else if (button == "btn_ReName") {
    // Remembers which note the panel is for; ConfirmRename takes the id from here, and nothing is
    // sent until then.
    renaming_ = note;
    edt_change_name_->setText(note.Title);
    mmo_change_detail_->setPlainText(note.Detail);
    rename_panel_->ShowInFront();
  } else if (button == "btn_Edit") {
    EditNote(note);
  } else if (button == "btn_MyCallJY" || button == "btn_NotMyCallJY") {
    ViewNote(note);
  } else if (button == "SkinFMXButton2") {
    ShowQrCode(note);
  }
}

// A refusal leaves the panel open with the texts as typed. After sending, the panel and renaming_
// also stay as they are until RenameOver clears both.
void TNoteFrame::ConfirmRename() {
  if (!renaming_) return;
  const QString refusal = RefuseNoteTexts(edt_change_name_->text(), mmo_change_detail_->toPlainText());
  if (!refusal.isEmpty()) return Say(refusal);
  // The trimmed texts are written back first and then read from the fields, so what is sent is
  // what the user sees.
  edt_change_name_->setText(edt_change_name_->text().trimmed());
  mmo_change_detail_->setPlainText(mmo_change_detail_->toPlainText().trimmed());
  notes_->UpdateNoteName(QString::number(renaming_->Id), edt_change_name_->text(),
                         mmo_change_detail_->toPlainText());
}

// An Id of -1 is refused before the overlay appears, so nothing has to take it down again on that
// path.
void TNoteFrame::ShowQrCode(const notes::TNote& note) {
  if (note.Id == -1) return Say(QStringLiteral("当前Id为空"));
  ShowWaiting(QStringLiteral("正在获取二维码"));
  const QPointer<TNoteFrame> guard(this);
  // Set before the request below, since the result comes back through this callback. The overlay
  // is hidden first, on success and failure alike.
  notes_->GetQrCodeOver = [guard](const QByteArray* picture, bool ok, const QString& message) {
    if (!guard) return;
    guard->HideWaiting();
    // This return comes before picture is dereferenced, so a failed reply needs no picture.
    if (!ok) return guard->Say(message);
    const QString file = QDir(guard->folders_.documents).filePath("tmpqrcode.png");
    QPixmap pixmap;
    pixmap.loadFromData(*picture);
    QFile out(file);
    // The panel shows the picture from memory. The file is a copy in the documents folder,
    // overwritten each time, and a file that cannot be opened does not stop the display.
    if (out.open(QIODevice::WriteOnly)) out.write(*picture);
    guard->img_qr_code_->setPixmap(pixmap);
    guard->qr_panel_->ShowInFront();
    guard->notes_->GetQrCodeOver = nullptr;
  };
  notes_->GetShareQrCode(QString::number(note.Id));
}

// The overlay is made on first use, for the whole window, and later calls reuse it with a new
// hint.
void TNoteFrame::ShowWaiting(const QString& hint) {
  if (!waiting_) waiting_ = new editor::TWaitingFrameF(window());
  waiting_->SetHint(hint);
  waiting_->ShowAni(this);
}

// Does nothing if no overlay exists yet; otherwise the overlay is kept for the next wait.
void TNoteFrame::HideWaiting() {
  if (waiting_) waiting_->HideAni();
}

}  // namespace qz::notelist
