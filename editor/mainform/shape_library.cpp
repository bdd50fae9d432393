/*
 * Lists the shape packages of a service in a draggable panel and shows the chosen package's
 * thumbnails in a box beside it. ShowLibrary asks the package controller for names, and the reply
 * reaches FillPackages; a click on a row loads that package, and the reply reaches FillShapes; a
 * click on a thumbnail passes its file name to the window's insertion code. The box is a sibling
 * of the frame, not its child, so it has to be moved, hidden and raised separately.
 */
#include "editor/mainform/shape_library.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/mainform/main_form.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/panel_frame.h"
#include "editor/notes/svg_package_controller.h"
#include "editor/web/service_addresses.h"

namespace qz::editor {

namespace {

constexpr int kFrameWidth = 180;
constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 360;
constexpr int kThumbnailSize = 64;
constexpr int kEdgeMargin = 15;  // how near an edge of the window the panel turns the box over
constexpr int kBoxGap = 5;
const QColor kSelectionPanel = QColor::fromRgba(0xFF14549D);
const QColor kSelectedCaption = QColor::fromRgba(0xFFF8F8FF);
const QColor kCaption = QColor::fromRgba(0xFF000000);
constexpr int kNoticeMargin = 8;

// A package row: the chosen one on its selection panel with a ghost-white caption, the others
// in black on the list's background.
class PackageItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base class's paint is not called, so a row shows its text and nothing else; an icon or
  // focus frame would have to be drawn here.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The view uses one painter for its rows, so pen, brush and font are put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(kSelectionPanel);
      painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 1, -2, -1), 4, 4);
    }
    painter->setPen(selected ? kSelectedCaption : kCaption);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(10, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), ShapeLibrary::kPackageItemHeight};
  }
};

// The thumbnail scaled into a square icon, centred, keeping its proportions.
QIcon ThumbnailIcon(const QImage& picture) {
  // A null picture leaves a transparent icon of full size, so its shape still has a place in the
  // grid.
  QPixmap icon(kThumbnailSize, kThumbnailSize);
  icon.fill(Qt::transparent);
  if (!picture.isNull()) {
    const QImage scaled = picture.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    // A picture of 100 by 50 is scaled to 64 by 32 and drawn at (0, 16).
    painter.drawImage((kThumbnailSize - scaled.width()) / 2, (kThumbnailSize - scaled.height()) / 2, scaled);
  }
  return QIcon(icon);
}

}  // namespace

// Members are initialised in the order the header declares them. There, frame_ has to stay before
// the package list and the notice, and rect_ShapeBox before lsv_Shapes, because the earlier ones
// serve as parents of the later.
ShapeLibrary::ShapeLibrary(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("形状列表"), QStringLiteral("rect_ShapePop"))),
      lst_ShapePackages(new QListWidget(frame_->Panel())),
      lbl_ShapeNotice(new QLabel(frame_->Panel())),
      rect_ShapeBox(new QFrame(form.Background())),
      lsv_Shapes(new QListWidget(rect_ShapeBox)) {
  frame_->setObjectName(QStringLiteral("ShapeDrag"));
  frame_->TitleBar()->setObjectName(QStringLiteral("rect_svgpoptop"));
  frame_->CloseButton()->setObjectName(QStringLiteral("SkinFMXButton1"));
  // The frame starts as a bare title bar; FillPackages gives it its height.
  frame_->setGeometry(80, 60, kFrameWidth, TitleBarHeight());
  frame_->OnClose = [this] {
    HideShapeBox();
    frame_->hide();
  };
  frame_->OnTrack = [this] {
    form_.RepaintWindow();
    PlaceShapeBox();
  };

  lst_ShapePackages->setObjectName(QStringLiteral("lst_ShapePackages"));
  lst_ShapePackages->setFrameShape(QFrame::NoFrame);
  lst_ShapePackages->setMinimumHeight(0);
  lst_ShapePackages->setItemDelegate(new PackageItemDelegate(lst_ShapePackages));
  lbl_ShapeNotice->setObjectName(QStringLiteral("lbl_ShapeNotice"));
  lbl_ShapeNotice->setTextFormat(Qt::PlainText);  // it names the service's address
  lbl_ShapeNotice->setWordWrap(true);
  lbl_ShapeNotice->setContentsMargins(kNoticeMargin, kNoticeMargin, kNoticeMargin, kNoticeMargin);
  lbl_ShapeNotice->hide();
  auto* panel = new QVBoxLayout(frame_->Panel());
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(lbl_ShapeNotice);
  panel->addWidget(lst_ShapePackages);
  connect(lst_ShapePackages, &QListWidget::itemClicked, this, &ShapeLibrary::ChoosePackage);

  rect_ShapeBox->setObjectName(QStringLiteral("rect_ShapeBox"));
  rect_ShapeBox->setFrameShape(QFrame::StyledPanel);
  rect_ShapeBox->setAutoFillBackground(true);
  rect_ShapeBox->resize(kBoxWidth, kBoxHeight);
  rect_ShapeBox->hide();
  lsv_Shapes->setObjectName(QStringLiteral("lsv_Shapes"));
  lsv_Shapes->setViewMode(QListView::IconMode);
  lsv_Shapes->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
  lsv_Shapes->setGridSize(QSize(kThumbnailSize + 12, kThumbnailSize + 12));
  lsv_Shapes->setResizeMode(QListView::Adjust);
  // Icon mode lets the user drag items about by default; static movement keeps the thumbnails in
  // their grid.
  lsv_Shapes->setMovement(QListView::Static);
  auto* box = new QVBoxLayout(rect_ShapeBox);
  box->setContentsMargins(2, 2, 2, 2);
  box->addWidget(lsv_Shapes);
  connect(lsv_Shapes, &QListWidget::itemClicked, this, &ShapeLibrary::ChooseShape);
  // The box starts on the right, 180 + 5 = 185 from the frame's left edge, and stays there until
  // the panel first comes near the window's right edge.
  boxOffset_ = kFrameWidth + kBoxGap;

  connect(form.btn_Shape, &QToolButton::clicked, this, &ShapeLibrary::ShowLibrary);
  auto& packages = form.SvgPackages();
  packages.OnGetListOk = [this](const QStringList& names) { FillPackages(names); };
  // The flag is not used: FillShapes judges the reply by the package alone.
  packages.OnLoadPckOk = [this](bool, notes::TSvgPackage* package) { FillShapes(package); };
}

ShapeLibrary::~ShapeLibrary() {
  // The controller outlives this area inside the window; its late replies must not reach it.
  auto& packages = form_.SvgPackages();
  packages.OnGetListOk = nullptr;
  packages.OnLoadPckOk = nullptr;
}

int ShapeLibrary::TitleBarHeight() const {
  // The frame's border and margins around the first row of its layout, the title bar.
  const QLayout* layout = frame_->layout();
  const QMargins margins = layout->contentsMargins();
  // The border counts twice, for top and bottom. Item 0 is the title bar because PanelFrame adds
  // it to its layout first.
  return 2 * frame_->frameWidth() + margins.top() + margins.bottom() + layout->itemAt(0)->sizeHint().height();
}

void ShapeLibrary::ShowLibrary() {
  // An empty list means that no names have arrived yet or that the last reply had none, so each
  // click asks again. FillPackages shows the panel when the answer comes.
  if (lst_ShapePackages->count() == 0) {
    form_.SvgPackages().GetSvgPackageListFromNet();
    return;
  }
  form_.ShowPanel(frame_);
}

void ShapeLibrary::HideShapeBox() { rect_ShapeBox->hide(); }

void ShapeLibrary::FillPackages(const QStringList& names) {
  lst_ShapePackages->clear();
  int height = TitleBarHeight();
  lst_ShapePackages->setVisible(!names.isEmpty());
  lbl_ShapeNotice->setVisible(names.isEmpty());
  if (names.isEmpty()) {
    lbl_ShapeNotice->setText(
        form_.SvgPackages().ListAnswered()
            ? QStringLiteral("形状服务还没有形状包。服务用 --add-package 添加形状包后，再点“插入形状”。")
            : QStringLiteral("连接不上形状服务（%1）。请启动服务后再点“插入形状”。").arg(web::NoteServiceUrl()));
    // The panel's width: the frame's less its border and margins.
    const QMargins margins = frame_->layout()->contentsMargins();
    // The text wraps, so its height depends on the width it gets; that width is worked out from
    // the frame, without waiting for the layout to run.
    height += lbl_ShapeNotice->heightForWidth(frame_->width() - 2 * frame_->frameWidth() - margins.left() - margins.right());
  }
  const int tallest = form_.height() - 100;
  for (const QString& name : names) {
    lst_ShapePackages->addItem(name);
    // The limit is tested before the row is added, so the panel may pass it by up to one step of
    // 35. In a window 500 high the limit is 400: a height of 380 grows to 415 and then stops, and
    // the remaining rows are reached by scrolling.
    if (height <= tallest) height += kPackageItemHeight + 3;
  }
  frame_->resize(frame_->width(), height);
  form_.ShowPanel(frame_);
}

void ShapeLibrary::FillShapes(const notes::TSvgPackage* package) {
  // Without shapes the box and its earlier thumbnails stay as they are.
  if (!package || package->Svgs.empty()) return;
  rect_ShapeBox->show();
  rect_ShapeBox->raise();
  PlaceShapeBox();
  lsv_Shapes->clear();
  for (const notes::TSvg& svg : package->Svgs) {
    // Giving the list as parent appends the item and makes the list its owner, so clear() deletes
    // it.
    auto* item = new QListWidgetItem(ThumbnailIcon(svg.Bitmap), QString(), lsv_Shapes);
    // The item has no caption, so the file name travels in its user data, where ChooseShape reads
    // it.
    item->setData(Qt::UserRole, svg.FileName);
  }
}

void ShapeLibrary::PlaceShapeBox() {
  const QRect bounds = frame_->geometry();  // the frame lies on the window background
  // With a background 1000 wide, a frame of 180 at x 810 ends at 990, past 985: the offset becomes
  // -305 and the box goes to 505. At x 10 the offset is 185 and the box goes to 195. Between the
  // edges the last offset holds, so the box does not jump from side to side during a drag.
  if (bounds.x() + bounds.width() >= form_.Background()->width() - kEdgeMargin) {
    boxOffset_ = -rect_ShapeBox->width() - kBoxGap;
  } else if (bounds.x() <= kEdgeMargin) {
    boxOffset_ = bounds.width() + kBoxGap;
  }
  rect_ShapeBox->move(bounds.x() + boxOffset_, bounds.y());
}

void ShapeLibrary::ChoosePackage(const QListWidgetItem* item) {
  // The row's text is the key for the request, so rows have to show the package names unaltered.
  form_.SvgPackages().LoadSvgPackageFromNet(item->text());
}

void ShapeLibrary::ChooseShape(const QListWidgetItem* item) {
  form_.Insertion().InsertShapeFile(item->data(Qt::UserRole).toString());
}

}  // namespace qz::editor
