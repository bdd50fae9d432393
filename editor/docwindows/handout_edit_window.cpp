/*
 * Hosts one paged document in a graphics scene and drives it from a row of buttons. OpenDocument
 * resets the document, starts a blank page and then loads over it; ShowPage turns pages and
 * refreshes the controls. Unsaved changes are found by comparing a JSON dump with the one kept
 * from the last open or save, so no edit has to set a flag. The document is built on page_area_, a
 * rectangle the scene owns, and so has to be created after it and destroyed before it.
 */
#include "editor/docwindows/handout_edit_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_error.h"

namespace qz::editor {

namespace {

const char* const kCaption = "提示";

// Shows the whole page area at the largest scale that fits, whatever size the view is given.
class PageView final : public QGraphicsView {
 public:
  PageView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QGraphicsView::resizeEvent(event);
    // fitInView sets a fixed transform, so it has to be repeated for each new size. A 500 by 750
    // view shows the 1000 by 750 page area at about half scale, with bands above and below.
    fitInView(sceneRect(), Qt::KeepAspectRatio);
  }
};

}  // namespace

THandoutEditWindow::THandoutEditWindow(QWidget* parent)
    : QWidget(parent),
      view_(new PageView(&scene_, this)),
      previous_(new QPushButton(QStringLiteral("上一页"), this)),
      next_(new QPushButton(QStringLiteral("下一页"), this)),
      save_(new QPushButton(QStringLiteral("保存"), this)),
      page_label_(new QLabel(this)) {
  previous_->setObjectName("btn_PreviousPage");
  next_->setObjectName("btn_NextPage");
  save_->setObjectName("btn_Save");
  page_label_->setObjectName("lbl_Page");

  page_area_ = scene_.addRect(0, 0, kPageWidth, kPageHeight, Qt::NoPen, QColor(248, 248, 255));
  // Without an explicit rectangle the scene would grow with items placed past the page edge, and
  // PageView would then fit that larger area.
  scene_.setSceneRect(page_area_->rect());
  scene_.setBackgroundBrush(QColor(96, 96, 96));
  view_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  document_ = std::make_unique<TLumora>(page_area_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(previous_);
  controls->addWidget(page_label_);
  controls->addWidget(next_);
  controls->addStretch();
  controls->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(view_, 1);

  // The index is looked up at click time; stepping past either end is harmless because ShowPage
  // ignores it.
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(document_->GetPageIndex(document_->CurPage) - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(document_->GetPageIndex(document_->CurPage) + 1); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveToOwnFile(); });
  resize(1024, 840);
}

THandoutEditWindow::~THandoutEditWindow() {
  document_.reset();  // its pages go before the page area
}

void THandoutEditWindow::OpenDocument(const QString& file, const QString& work_folder, const QString& caption) {
  setWindowTitle(caption);
  document_->ClearAll();
  document_->ClearBuffer(work_folder.toStdString());
  document_->UseWorkingFolder();
  document_->SetDesign();
  // Cleared before loading, so after a failed load Save asks for a name instead of writing over
  // the file that could not be read.
  file_.clear();
  NewDocument();
  if (!file.isEmpty()) {
    try {
      if (document_->LoadFromFile(file.toStdString())) {
        file_ = file;
        // The objects were placed for the page area the document was saved with.
        if (document_->Width == 0) {
          document_->Width = kPageWidth;
          document_->Height = kPageHeight;
        }
        document_->Resize();
        // ShowPage(0) does nothing when there are no pages, which would leave the label and
        // buttons stale.
        if (document_->PageCount() == 0) document_->MakeAPage();
      } else {
        DialogService::Current().Inform(QString::fromUtf8(kFileMissing), QString::fromUtf8(kCaption));
      }
    } catch (const EditorError& error) {
      DialogService::Current().Inform(QString::fromUtf8(error.what()), QString::fromUtf8(kCaption));
    }
  }
  ShowPage(0);
  // Taken after the rescaling and any added page, so these adjustments do not count as unsaved
  // changes.
  RememberSavedState();
  showNormal();
  raise();
  activateWindow();
}

void THandoutEditWindow::NewDocument() {
  document_->Title.clear();
  document_->Detail.clear();
  document_->Width = kPageWidth;
  document_->Height = kPageHeight;
  document_->MakeAPage();
}

bool THandoutEditWindow::SaveDocument(const QString& file) {
  document_->EndEditAllObjects();
  try {
    document_->SaveToFile(file.toStdString());
  } catch (const EditorError& error) {
    DialogService::Current().Inform(QString::fromUtf8(error.what()), QString::fromUtf8(kCaption));
    return false;
  }
  // Reached only if the write did not throw. A failed save keeps the old name and snapshot, so
  // HasUnsavedChanges still compares with the last good state.
  file_ = file;
  RememberSavedState();
  return true;
}

void THandoutEditWindow::SaveToOwnFile() {
  QString file = file_;
  // A document without a name asks for one; cancelling the dialog gives an empty name and nothing
  // is written.
  if (file.isEmpty()) {
    file = QFileDialog::getSaveFileName(this, QStringLiteral("保存讲义"), {}, QStringLiteral("讲义 (*.pts)"));
    if (file.isEmpty()) return;
  }
  (void)SaveDocument(file);
}

// Serializes the whole document on each call. An edit that is taken back compares equal again.
bool THandoutEditWindow::HasUnsavedChanges() const { return Serialized() != saved_state_; }

void THandoutEditWindow::RememberSavedState() { saved_state_ = Serialized(); }

std::string THandoutEditWindow::Serialized() const {
  Json object = Json::object();
  document_->SaveToJson(object);
  return object.dump();
}

QString THandoutEditWindow::PageText() const {
  return QStringLiteral("%1 / %2").arg(document_->GetPageIndex(document_->CurPage) + 1).arg(document_->PageCount());
}

void THandoutEditWindow::ShowPage(int index) {
  if (index < 0 || index >= document_->PageCount()) return;
  document_->ActivePage(index);
  UpdatePageControls();
}

void THandoutEditWindow::UpdatePageControls() {
  const int index = document_->GetPageIndex(document_->CurPage);
  page_label_->setText(PageText());
  // On a single page both tests fail (0 > 0 and 1 < 1), so both buttons are off.
  previous_->setEnabled(index > 0);
  next_->setEnabled(index + 1 < document_->PageCount());
}

void THandoutEditWindow::closeEvent(QCloseEvent* event) {
  // Edits are ended first so that OnClosing sees the finished document. The event is accepted
  // afterwards in any case, so the callback cannot keep the window open.
  document_->EndEditAllObjects();
  if (OnClosing) OnClosing();
  event->accept();
}

}  // namespace qz::editor
