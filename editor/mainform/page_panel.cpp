/*
 * Builds the page settings panel and applies its controls to whichever page is current at that
 * moment. ShowPageEditor copies the page's wrap mode into the list before showing the frame; the
 * buttons and the lists write back to the page through their slots. Each slot looks the page up
 * again and does nothing without one, so the panel keeps no page pointer that could go stale.
 */
#include "editor/mainform/page_panel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImageReader>
#include <QToolButton>

#include "editor/core/dialog_service.h"
#include "editor/core/file_dialogs.h"
#include "editor/document/page.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/image_object.h"

namespace qz::editor {

PagePanel::PagePanel(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("页面设计器"), QStringLiteral("rect_PageEditor"))) {
  InitPanelIcons();
  QWidget* panel = frame_->Panel();
  QFormLayout* layout = PanelLayout(form, frame_, "SkinFMXButton12");

  EllipsesEditButton1 = PanelButton(panel, "EllipsesEditButton1", QStringLiteral("open"), QStringLiteral("背景图片"));
  ClearEditButton1 = PanelButton(panel, "ClearEditButton1", QStringLiteral("clear"), QString());
  auto* pictureRow = new QHBoxLayout;
  pictureRow->addWidget(EllipsesEditButton1);
  pictureRow->addWidget(ClearEditButton1);
  pictureRow->addStretch();
  layout->addRow(QStringLiteral("背景图片"), pictureRow);

  cmb_FillType = PanelCombo(form, panel, "cmb_FillType", TMImageObject::GetModeOfWrapMode());
  layout->addRow(QStringLiteral("背景填充类型:"), cmb_FillType);
  ComboBox1 = PanelCombo(form, panel, "ComboBox1", {QStringLiteral("即将推出")});
  layout->addRow(QStringLiteral("页面过渡动画："), ComboBox1);
  // Comes after the rows are added, so that the height hint includes them.
  frame_->resize(260, frame_->sizeHint().height());

  // Connected last, so index changes while the lists are built do not reach ApplyFillType.
  connect(EllipsesEditButton1, &QToolButton::clicked, this, &PagePanel::ChooseBackground);
  connect(ClearEditButton1, &QToolButton::clicked, this, &PagePanel::ClearBackground);
  connect(cmb_FillType, &QComboBox::currentIndexChanged, this, &PagePanel::ApplyFillType);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &PagePanel::ApplyFillType);
}

void PagePanel::ShowPageEditor() {
  // The wrap mode is used as a row, so the order of GetModeOfWrapMode's names must match it.
  if (TMPage* page = form_.CurrentPage()) ShowComboIndex(form_, cmb_FillType, page->ImageWrapMode());
  if (!placed_) {
    // Its first place: the top-left corner of the design surface; later shows keep where the
    // user left it.
    const QPoint corner = form_.DesignView()->mapTo(form_.Background(), QPoint(20, 20));
    frame_->move(corner);
    placed_ = true;
  }
  form_.ShowPanel(frame_);
}

void PagePanel::HidePageEditor() { frame_->hide(); }

void PagePanel::ChooseBackground() {
  TMPage* page = form_.CurrentPage();
  if (page == nullptr) return;
  const QString file = FileDialogs::Current().OpenFileName(QString::fromUtf8(TMainForm::kBackgroundFilter));
  // An empty path means the dialog was cancelled.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // A file that is no picture would become an invisible background that is still saved.
  if (!QImageReader(file).canRead()) {
    DialogService::Current().Inform(QStringLiteral("文件格式错误！"), QStringLiteral("提示"));
    return;
  }
  // canRead judges the format without decoding the whole picture, so loading can still fail after
  // it passed.
  RunReportingErrors([&] { page->SetBackground(file.toStdString()); });
}

void PagePanel::ClearBackground() {
  // An empty path stands for no background.
  if (TMPage* page = form_.CurrentPage()) page->SetBackground({});
}

void PagePanel::ApplyFillType() {
  // While FWrapLoading is set, a change of index is not written to the page.
  if (form_.FWrapLoading) return;
  if (TMPage* page = form_.CurrentPage()) page->SetBackgroundWrapMode(cmb_FillType->currentText());
}

}  // namespace qz::editor
