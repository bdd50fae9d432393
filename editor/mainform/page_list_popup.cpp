/*
 * Shows a short menu inside the window as a child widget, not as a window of its own. Open picks
 * the visible entries, sizes and places the list and raises the layer that catches outside clicks;
 * a click then leads to Close and, for an entry, to OnChoose. The layer shares the window's
 * origin, so points of the window are used on it unchanged.
 */
#include "editor/mainform/page_list_popup.h"

#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

namespace qz::editor {

namespace {

constexpr int kItemGap = 3;
constexpr int kPopupWidth = 96;

}  // namespace

PageListPopup::PageListPopup(QWidget* window)
    : window_(window), lyt_Content(new QWidget(window)), lst_Pop(new QListWidget(lyt_Content)) {
  lyt_Content->setObjectName(QStringLiteral("lyt_Content"));
  lyt_Content->setAttribute(Qt::WA_NoSystemBackground);
  lyt_Content->installEventFilter(this);
  window_->installEventFilter(this);  // the layer keeps covering a resized window
  lyt_Content->hide();

  lst_Pop->setObjectName(QStringLiteral("lst_Pop"));
  lst_Pop->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lst_Pop->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lst_Pop->setFocusPolicy(Qt::NoFocus);
  for (const QString& text : {QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("复制"),
                              QStringLiteral("粘贴"), QStringLiteral("删除")}) {
    auto* item = new QListWidgetItem(text, lst_Pop);
    item->setSizeHint(QSize(kPopupWidth, kItemHeight));
  }
  connect(lst_Pop, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The texts above must stay in the order of Entry, because the row is the entry's value.
    const auto entry = static_cast<Entry>(lst_Pop->row(item));
    // Closed first so the layer is gone if the callback opens a dialog.
    Close();
    if (OnChoose) OnChoose(entry);
  });
}

void PageListPopup::Open(QPoint at, bool onItem) {
  int height = 0;
  for (int row = 0; row < lst_Pop->count(); ++row) {
    QListWidgetItem* item = lst_Pop->item(row);
    // On an item, four rows show at 30 + 3 pixels each, 132 in all; otherwise only the paste row,
    // 33.
    item->setHidden((row == kPaste) == onItem);
    if (!item->isHidden()) height += item->sizeHint().height() + kItemGap;
  }
  lst_Pop->clearSelection();
  lst_Pop->resize(kPopupWidth, height);
  lyt_Content->setGeometry(window_->rect());
  // Placed at the point, kept inside the window when the point is near its edge.
  const QPoint corner(std::min(at.x(), std::max(0, lyt_Content->width() - lst_Pop->width())),
                      std::min(at.y(), std::max(0, lyt_Content->height() - lst_Pop->height())));
  // In a window 800 pixels wide, x = 780 becomes 704.
  lst_Pop->move(corner);
  lyt_Content->show();
  lyt_Content->raise();
}

void PageListPopup::Close() { lyt_Content->hide(); }

// isHidden tells the layer's own state even while the window itself is not shown.
bool PageListPopup::IsOpen() const { return !lyt_Content->isHidden(); }

bool PageListPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) lyt_Content->setGeometry(window_->rect());
  if (watched == lyt_Content && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!lst_Pop->geometry().contains(mouse->position().toPoint())) Close();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qz::editor
