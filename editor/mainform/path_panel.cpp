/*
 * Edits the look of one vector shape through combo boxes, colour buttons and a slider.
 * ShowPathEditor copies the shape's values into the controls, and from then on a user's change
 * goes straight to the shape held in FCurrentPathObj. A fill type is recorded on the page at once,
 * colours and thickness mark the shape as changed, and the animation type is passed to the
 * animation designer.
 */
#include "editor/mainform/path_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSlider>
#include <cmath>

#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/animation_types.h"

namespace qz::editor {

PathPanel::PathPanel(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("矢量设计器"), QStringLiteral("rect_PathEditor"))) {
  QWidget* panel = frame_->Panel();
  QFormLayout* layout = PanelLayout(form, frame_, "SkinFMXButton10");
  cmb_PathFillType = PanelCombo(form, panel, "cmb_PathFillType", TMPathObject::GetModeOfWrapMode());
  layout->addRow(QStringLiteral("填充类型:"), cmb_PathFillType);
  ComboColorBox1 = new ColorComboButton(panel);
  ComboColorBox1->setObjectName(QStringLiteral("ComboColorBox1"));
  layout->addRow(QStringLiteral("填充颜色:"), ComboColorBox1);
  ComboColorBox2 = new ColorComboButton(panel);
  ComboColorBox2->setObjectName(QStringLiteral("ComboColorBox2"));
  layout->addRow(QStringLiteral("边框颜色:"), ComboColorBox2);
  TrackBar1 = new QSlider(Qt::Horizontal, panel);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setRange(0, 20);
  layout->addRow(QStringLiteral("边框粗细:"), TrackBar1);
  cmb_PathAni = PanelCombo(form, panel, "cmb_PathAni", GetAnimationTypes());
  layout->addRow(QStringLiteral("动画:"), cmb_PathAni);
  // The height hint is read after the last row is added, so that the frame has room for all of
  // them.
  frame_->resize(240, frame_->sizeHint().height());

  // The handlers are connected once the controls have their items and range, so building the panel
  // runs none of them.
  connect(cmb_PathFillType, &QComboBox::currentIndexChanged, this, &PathPanel::ApplyFillType);
  connect(ComboColorBox1, &ColorComboButton::colorChanged, this,
          [this](std::uint32_t argb) { ChangeShape([argb](TMPathObject& shape) { shape.SetFillColor(argb); }); });
  connect(ComboColorBox2, &ColorComboButton::colorChanged, this,
          [this](std::uint32_t argb) { ChangeShape([argb](TMPathObject& shape) { shape.SetStrokeColor(argb); }); });
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int value) {
    ChangeShape([value](TMPathObject& shape) { shape.SetThinkness(static_cast<float>(value)); });
  });
  connect(cmb_PathAni, &QComboBox::currentIndexChanged, this, &PathPanel::ApplyAnimation);
}

void PathPanel::ShowPathEditor(TMPathObject* object) {
  // A null object just drops the current shape: the frame stays as it is, and the handlers find
  // nothing to change.
  FCurrentPathObj = object;
  if (object == nullptr) return;
  {
    // Without the guard the setters would write the values back to the shape, and a changed fill
    // type would add a record to the page.
    const WrapLoading loading(form_);
    // The enum value serves as the row, so the list from GetModeOfWrapMode has to keep the enum's
    // order.
    cmb_PathFillType->setCurrentIndex(static_cast<int>(object->GetWrapMode()));
    cmb_PathAni->setCurrentIndex(object->AnimationType());
    ComboColorBox1->SetArgb(object->FillColor());
    ComboColorBox2->SetArgb(object->StrokeColor());
    // The slider has whole steps from 0 to 20: a thickness of 2.5 shows as 3 and one of 25 as 20,
    // while the shape keeps its own value until the slider is moved.
    TrackBar1->setValue(static_cast<int>(std::lround(object->Thinkness())));
  }
  form_.SetEditorPos(frame_, object);
  form_.ShowPanel(frame_);
}

void PathPanel::HidePathEditor() {
  frame_->hide();
  FCurrentPathObj = nullptr;
}

void PathPanel::ApplyFillType() {
  TMPage* page = form_.CurrentPage();
  if (form_.FWrapLoading || FCurrentPathObj == nullptr || page == nullptr) return;
  FCurrentPathObj->SetWrapMode(cmb_PathFillType->currentText());
  page->AddRecord();
}

void PathPanel::ChangeShape(const std::function<void(TMPathObject&)>& change) {
  if (form_.FWrapLoading || FCurrentPathObj == nullptr) return;
  change(*FCurrentPathObj);
  FCurrentPathObj->SetChanged();
}

void PathPanel::ApplyAnimation() {
  if (form_.FWrapLoading || form_.CurrentPage() == nullptr) return;
  // The shape may be null here; ApplyAnimationType then does nothing.
  form_.Animations().ApplyAnimationType(FCurrentPathObj, cmb_PathAni->currentIndex());
}

}  // namespace qz::editor
