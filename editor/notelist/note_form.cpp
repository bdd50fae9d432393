/*
 * Hosts the note list in a frameless window that paints its own background and outline. LoadData
 * has to succeed before there is a list: its first call creates the frame, and later calls reuse
 * it. While the window lives, the document host can bring it to the front through a callback.
 */
#include "editor/notelist/note_form.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "editor/core/dialog_service.h"

namespace qz::notelist {

TNoteForm::TNoteForm(INoteDocumentHost& documents, NoteFolders folders,
                     std::function<void()> end_program, web::HttpController& controller)
    : documents_(documents), folders_(std::move(folders)), end_program_(std::move(end_program)),
      controller_(controller) {
  setWindowTitle(QStringLiteral("讲义列表"));
  setWindowFlag(Qt::FramelessWindowHint);
  resize(kClientSize);
  auto* layout = new QVBoxLayout(this);  // Layout1
  layout->setContentsMargins(0, 0, 0, 0);
  documents_.OnRaiseNoteList = [this] {
    raise();
    activateWindow();
  };
}

// The callback set in the constructor holds a bare this, so it must not outlast the window.
TNoteForm::~TNoteForm() { documents_.OnRaiseNoteList = nullptr; }

bool TNoteForm::LoadData(const QString& user_id, const QString& password) {
  if (user_id.isEmpty() || password.isEmpty()) {
    editor::DialogService::Current().Inform(QStringLiteral("无法验证合法用户......"), QStringLiteral("提示"));
    return false;
  }
  if (frame_ == nullptr) {
    frame_ = new TNoteFrame(this, user_id, password, documents_, folders_, end_program_, controller_);
    layout()->addWidget(frame_);
  }
  // A repeated call logs in again with the credentials the frame was built with.
  frame_->LoadDataToFrame();
  return true;
}

void TNoteForm::ShowCentred() {
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // On a 1920 by 1080 screen at the origin, the 948 by 656 window lands at (486, 212).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
}

void TNoteForm::closeEvent(QCloseEvent* event) {
  if (documents_.EditorVisible()) {
    documents_.CloseEditor();
    event->ignore();
    return;
  }
  event->accept();
}

void TNoteForm::mousePressEvent(QMouseEvent* event) {
  // The background drags the borderless window.
  if (windowHandle() != nullptr) windowHandle()->startSystemMove();
  QWidget::mousePressEvent(event);
}

void TNoteForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0xF2, 0xF5, 0xFA));
  painter.fillRect(QRect(0, 0, width(), 64), QColor(0xFF, 0xFF, 0xFF));
  painter.setPen(QColor(0xD8, 0xDD, 0xE6));
  painter.drawLine(0, 64, width(), 64);
  // The outline needs one pixel more than the rectangle's size, hence the -1 on the right and
  // bottom.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qz::notelist
