/*
 * Builds the picture panel's controls and carries their changes to the picture object being
 * edited. Showing the panel stores that object, loads its wrap mode and animation into the combos,
 * then places and reveals the frame. The handlers act on the stored object and need a current
 * page. Hiding the panel forgets the object.
 */
#include "editor/mainform/image_panel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QToolButton>

#include "editor/core/file_dialogs.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/animation_types.h"

namespace qz::editor {

ImagePanel::ImagePanel(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("图片设计器"), QStringLiteral("rect_ImageEditor"))) {
  InitPanelIcons();
  QWidget* panel = frame_->Panel();
  QFormLayout* layout = PanelLayout(form, frame_, "SkinFMXButton3");
  EllipsesEditButton2 = PanelButton(panel, "EllipsesEditButton2", QStringLiteral("open"), QStringLiteral("图片"));
  layout->addRow(QStringLiteral("图片"), EllipsesEditButton2);
  cmb_ImageFillType = PanelCombo(form, panel, "cmb_ImageFillType", TMImageObject::GetModeOfWrapMode());
  layout->addRow(QStringLiteral("填充类型:"), cmb_ImageFillType);
  cmb_ImageAni = PanelCombo(form, panel, "cmb_ImageAni", GetAnimationTypes());
  layout->addRow(QStringLiteral("动画:"), cmb_ImageAni);
  frame_->resize(240, frame_->sizeHint().height());

  // Connected after the combos are filled, so filling them cannot reach the handlers.
  connect(EllipsesEditButton2, &QToolButton::clicked, this, &ImagePanel::ChoosePicture);
  connect(cmb_ImageFillType, &QComboBox::currentIndexChanged, this, &ImagePanel::ApplyFillType);
  connect(cmb_ImageAni, &QComboBox::currentIndexChanged, this, &ImagePanel::ApplyAnimation);
}

void ImagePanel::ShowImageEditor(TMImageObject* object) {
  FCurrentImageObj = object;
  // Null only drops the object: the frame stays as it was, and picture or fill choices then do
  // nothing.
  if (object == nullptr) return;
  // The mode's number is used as the row, so GetModeOfWrapMode must list the names in enum order.
  // ApplyFillType goes back by the name instead.
  ShowComboIndex(form_, cmb_ImageFillType, static_cast<int>(object->GetWrapMode()));
  ShowComboIndex(form_, cmb_ImageAni, object->AnimationType());
  form_.SetEditorPos(frame_, object);
  form_.ShowPanel(frame_);
}

void ImagePanel::HideImageEditor() {
  frame_->hide();
  FCurrentImageObj = nullptr;
}

void ImagePanel::ChoosePicture() {
  TMPage* page = form_.CurrentPage();
  if (FCurrentImageObj == nullptr || page == nullptr) return;
  const QString file = FileDialogs::Current().OpenFileName(QString::fromUtf8(TMainForm::kImageFilter));
  // A cancelled dialog, a folder or a missing file ends here, with no undo record.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // The snapshot follows the load, so undo and redo step over the new picture; a file that
  // cannot be shown changes nothing and records nothing.
  if (RunReportingErrors([&] { FCurrentImageObj->LoadImageFromFile(file.toStdString()); })) page->AddRecord();
}

void ImagePanel::ApplyFillType() {
  TMPage* page = form_.CurrentPage();
  // Rows set by the window itself must not be written back as edits, which would add undo records.
  if (form_.FWrapLoading || FCurrentImageObj == nullptr || page == nullptr) return;
  FCurrentImageObj->SetWrapMode(cmb_ImageFillType->currentText());
  page->AddRecord();
}

void ImagePanel::ApplyAnimation() {
  if (form_.FWrapLoading || form_.CurrentPage() == nullptr) return;
  // The row index is the animation type, so row 2 applies type 2. No undo record is added here.
  form_.Animations().ApplyAnimationType(FCurrentImageObj, cmb_ImageAni->currentIndex());
}

}  // namespace qz::editor
