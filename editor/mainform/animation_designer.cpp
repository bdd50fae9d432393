/*
 * Shows the current page's animation order as a list and turns clicks and button presses into
 * changes of that order. The page owns the order: the handlers change it there and call Refresh,
 * which rebuilds the rows and the number tags on the objects. A row carries its object's id, and
 * rows_ holds the matching object pointers in the same sequence. The class also folds its frame
 * and, as an event filter on the window background, repositions it when the window is resized.
 */
#include "editor/mainform/animation_designer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/document/page.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/animation_types.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

namespace {

constexpr int kRightMargin = 40;

// Puts the object in front of its siblings on the page (the page saves its objects in this
// order).
void BringToFront(TMObject& object) {
  // childItems returns a copy in stacking order, so restacking inside the loop is harmless to it.
  // With A, X, B, C and X as the object, B and then C are put before X, which gives A, B, C, X.
  // Children that are not a TMObject are not moved.
  QGraphicsItem* page = object.parentItem();
  if (page == nullptr) return;
  bool after = false;
  for (QGraphicsItem* sibling : page->childItems()) {
    if (sibling == &object) {
      after = true;
    } else if (after && dynamic_cast<TMObject*>(sibling) != nullptr) {
      sibling->stackBefore(&object);
    }
  }
}

}  // namespace

AnimationDesigner::AnimationDesigner(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("动画设计器"), QStringLiteral("rect_AnimationDesign"))) {
  InitPanelIcons();
  QWidget* panel = frame_->Panel();
  lst_Animations = new QListWidget(panel);
  lst_Animations->setObjectName(QStringLiteral("lst_Animations"));
  lst_Animations->setSelectionMode(QAbstractItemView::SingleSelection);
  btn_AniUp = PanelButton(panel, "btn_AniUp", QStringLiteral("up"), QString());
  btn_AniDown = PanelButton(panel, "btn_AniDown", QStringLiteral("down"), QString());
  SkinFMXButton4 = PanelButton(panel, "SkinFMXButton4", QStringLiteral("delete"), QString());
  form.AddHoverHint(btn_AniDown, QStringLiteral("使该对象的动画顺序下移"), 1);
  form.AddHoverHint(btn_AniUp, QStringLiteral("使该对象的动画顺序上移"), 1);
  form.AddHoverHint(SkinFMXButton4, QStringLiteral("删除对象的动画"), 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QToolButton* button : {btn_AniUp, btn_AniDown, SkinFMXButton4}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->addWidget(lst_Animations, 1);
  layout->addLayout(buttons);

  QToolButton* fold = frame_->CloseButton();
  fold->setObjectName(QStringLiteral("SkinFMXButton5"));
  fold->setText(QStringLiteral("–"));
  frame_->OnClose = [this] { ToggleFold(); };
  // From the first drag on, eventFilter scales the position instead of docking the frame at the
  // right edge; nothing in this class sets the flag back.
  frame_->OnTrack = [this] {
    userMoved_ = true;
    form_.RepaintWindow();
  };
  frame_->resize(200, 320);
  unfoldedSize_ = frame_->size();

  // itemClicked comes from the mouse alone, so the setCurrentRow calls in SelectRowOf do not run
  // ClickRow.
  connect(lst_Animations, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ClickRow(lst_Animations->row(item)); });
  connect(btn_AniUp, &QToolButton::pressed, this, [this] { MoveSelected(-1); });
  connect(btn_AniDown, &QToolButton::pressed, this, [this] { MoveSelected(+1); });
  connect(SkinFMXButton4, &QToolButton::pressed, this, &AnimationDesigner::DeleteSelected);

  form.Background()->installEventFilter(this);
  // Uses the frame's width, so it has to follow the resize above.
  PlaceAtRightEdge();
  frame_->ShowInFront();
}

void AnimationDesigner::Refresh() {
  TMPage* page = form_.CurrentPage();
  if (page == nullptr) return;
  lst_Animations->clear();
  rows_.clear();
  const std::vector<int> order = page->GetAnimationOrder();
  if (order.empty()) return;
  // Tags are reset on the whole page first, so an object that has left the order does not keep its
  // old number.
  for (TMObject* object : page->Objects()) object->SetPaintTag(-1);
  const QStringList captions = GetAnimationTypes();
  for (std::size_t k = 0; k < order.size(); ++k) {
    TMObject* object = page->FindObject(order[k]);
    // An id without an object gets no row but still uses up its number: for the order 7, 9, 4 with
    // 9 missing, the tags are 1 and 3 and the rows 0 and 1. The list and rows_ both skip it and
    // stay parallel.
    if (object == nullptr) continue;
    auto* row = new QListWidgetItem(captions.value(object->AnimationType()), lst_Animations);
    row->setData(Qt::UserRole, order[k]);
    rows_.emplace_back(object);
    object->SetPaintTag(static_cast<int>(k) + 1);
    object->SetIsPaintTag(true);
  }
  SelectRowOf(form_.CurrentSelected());
  form_.RepaintWindow();
}

void AnimationDesigner::SelectRowOf(const TMObject* object) {
  for (std::size_t row = 0; object != nullptr && row < rows_.size(); ++row) {
    if (rows_[row] == object) {
      lst_Animations->setCurrentRow(static_cast<int>(row));
      return;
    }
  }
  lst_Animations->setCurrentRow(-1);
}

void AnimationDesigner::ApplyAnimationType(TMObject* object, int index) {
  TMPage* page = form_.CurrentPage();
  if (object == nullptr || page == nullptr) return;
  // Set before Refresh, which reads the type for the row's caption.
  object->SetAnimationType(index);
  if (index > 0)
    page->AddAnimationOrderRecord(object->Id());
  else
    page->DeleteAnimation(object->Id());
  Refresh();
}

std::vector<TMObject*> AnimationDesigner::RowObjects() const {
  std::vector<TMObject*> objects;
  for (const QPointer<TMObject>& object : rows_) objects.push_back(object.data());
  return objects;
}

void AnimationDesigner::ClickRow(int row) {
  TMPage* page = form_.CurrentPage();
  QListWidgetItem* item = lst_Animations->item(row);
  if (page == nullptr || item == nullptr) return;
  form_.EndEditAllObjects();
  // Looks the object up again by the id in the row, so a deleted object is simply not found and no
  // stale pointer is used.
  if (TMObject* object = page->FindObject(item->data(Qt::UserRole).toInt())) {
    object->SetHandleDraw(true);
    object->SetDashRtDraw(true);
    BringToFront(*object);
    form_.SelectObject(object);
  }
  form_.RepaintWindow();
}

// A list can have a current item that is not selected; that counts as no selection, and the
// buttons then change nothing.
std::optional<int> AnimationDesigner::SelectedTag() const {
  const QListWidgetItem* item = lst_Animations->currentItem();
  if (item == nullptr || !item->isSelected()) return std::nullopt;
  return item->data(Qt::UserRole).toInt();
}

// Just the sign of step counts. The refresh afterwards selects the row of the form's selected
// object, so the highlight follows that object to its new place.
void AnimationDesigner::MoveSelected(int step) {
  TMPage* page = form_.CurrentPage();
  const std::optional<int> tag = SelectedTag();
  if (page == nullptr || !tag) return;
  if (step < 0)
    page->UpMoveAnimation(*tag);
  else
    page->DownMoveAnimation(*tag);
  Refresh();
}

void AnimationDesigner::DeleteSelected() {
  TMPage* page = form_.CurrentPage();
  if (const std::optional<int> tag = SelectedTag(); page != nullptr && tag) page->DeleteAnimation(*tag);
  Refresh();
}

void AnimationDesigner::ToggleFold() {
  folded_ = !folded_;
  frame_->Panel()->setVisible(!folded_);
  frame_->CloseButton()->setText(folded_ ? QStringLiteral("+") : QStringLiteral("–"));
  if (folded_) {
    // Taken before the resize below, so that unfolding brings back the size the frame had when it
    // was folded. The panel is already hidden when the minimum height is asked for.
    unfoldedSize_ = frame_->size();
    frame_->resize(unfoldedSize_.width(), frame_->minimumSizeHint().height());
  } else {
    frame_->resize(unfoldedSize_);
  }
  form_.RepaintWindow();
}

void AnimationDesigner::PlaceAtRightEdge() {
  const QWidget* bar = form_.TopToolBar();
  // With a background 1200 wide and a frame 200 wide, x is 1200 - 200 - 40 = 960.
  frame_->move(form_.Background()->width() - frame_->width() - kRightMargin, bar->y() + bar->height() + 1);
}

bool AnimationDesigner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_.Background() && event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    const QSize old = resize->oldSize();
    // A first resize event can carry an invalid old size of -1 x -1; docking in that case also
    // keeps zero out of the divisions below.
    if (!userMoved_ || old.width() <= 0 || old.height() <= 0) {
      PlaceAtRightEdge();
    } else {
      // A panel the user moved keeps its place relative to the window's size.
      const QSize now = resize->size();
      // Multiplying first matters in integer arithmetic: x = 600 going from 1000 to 1500 wide
      // gives 900, while 1500 / 1000 first would give 1 and leave the frame where it was.
      frame_->move(frame_->x() * now.width() / old.width(), frame_->y() * now.height() / old.height());
    }
  }
  // Passes on the base result, so the background still handles its own resize.
  return QObject::eventFilter(watched, event);
}

}  // namespace qz::editor
