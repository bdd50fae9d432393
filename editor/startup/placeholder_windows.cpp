/*
 * Shows documents by name only, in at most one editor window and one viewer window. Each is made
 * on first use and then reused, since closing merely hides it. If a window is deleted elsewhere,
 * its QPointer turns null and the next open makes a new one.
 */
#include "editor/startup/placeholder_windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace qz::startup {

PlaceholderWindow::PlaceholderWindow(const QString& caption) : label_(new QLabel(this)) {
  setWindowTitle(caption);
  resize(800, 600);
  auto* layout = new QVBoxLayout(this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  layout->addWidget(label_);
}

void PlaceholderWindow::ShowDocument(const QString& caption, const QString& file) {
  setWindowTitle(caption);
  label_->setText(file.isEmpty() ? QStringLiteral("（空白讲义）") : file);
  // Also brings back a minimised window; the two calls after it bring forward one that is already
  // open.
  showNormal();
  raise();
  activateWindow();
}

void PlaceholderWindow::closeEvent(QCloseEvent* event) {
  // Sent before the window hides, so EditorVisible() is still true while the handlers run.
  emit Closing();
  event->accept();
}

// The windows have no parent, so the host must delete them. The editor's Closing handler also
// captures this host and must not outlive it.
PlaceholderDocumentHost::~PlaceholderDocumentHost() {
  delete editor_.data();
  delete viewer_.data();
}

void PlaceholderDocumentHost::OpenForEditing(const QString& file, const QString&, const QString& caption) {
  if (!editor_) {
    editor_ = new PlaceholderWindow(caption);
    editor_->setAttribute(Qt::WA_QuitOnClose, false);  // note-list mode ends with the note window
    QObject::connect(editor_, &PlaceholderWindow::Closing, [this] {
      // Looked up at each close, so the callback may be set or replaced after the window is made.
      if (OnEditorClosing) OnEditorClosing();
    });
  }
  editor_->ShowDocument(caption, file);
}

bool PlaceholderDocumentHost::EditorVisible() const { return editor_ && editor_->isVisible(); }

void PlaceholderDocumentHost::CloseEditor() {
  if (editor_) editor_->close();
}

void PlaceholderDocumentHost::ShowInViewer(const QString& file, const QString&) {
  if (!viewer_) {
    viewer_ = new PlaceholderWindow(QStringLiteral("讲义演示"));
    viewer_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  viewer_->ShowDocument(QStringLiteral("讲义演示"), file);
}

}  // namespace qz::startup
