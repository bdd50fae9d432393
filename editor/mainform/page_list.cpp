/*
 * Keeps the list of page thumbnails in step with the document's pages and turns mouse-ups and
 * pop-up entries into page commands. SelectPage sets the current page and the selected row
 * together, so adding, pasting and deleting pages go through it. Items refer to their pages by
 * pointer, and row order must equal page order, which is why moves change both the list and the
 * document. One timer renews the thumbnails of pages already read, while a second reads waiting
 * pages. FLastActiveItem holds the item under the last mouse-up and has to be cleared when that
 * item is destroyed.
 */
#include "editor/mainform/page_list.h"

#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/page_list_popup.h"
#include "editor/mainform/page_thumbnails.h"
#include "editor/objects/mobject.h"

namespace qz::editor {

namespace {

constexpr int kThumbnailMs = 5000;
constexpr QSize kThumbnailSize(160, 120);

}  // namespace

// The initializers depend on the member order in the class: the list must exist before it becomes
// the delegate's parent.
PageListColumn::PageListColumn(TMainForm& form)
    : form_(form),
      lst_Snipshot(new QListWidget(form.LeftColumn())),
      delegate_(new PageItemDelegate(form.Document(), kThumbnailSize, lst_Snipshot)),
      popup_(std::make_unique<PageListPopup>(&form)) {
  lst_Snipshot->setObjectName(QStringLiteral("lst_Snipshot"));
  lst_Snipshot->setItemDelegate(delegate_);
  lst_Snipshot->setSelectionMode(QAbstractItemView::SingleSelection);
  lst_Snipshot->setFocusPolicy(Qt::NoFocus);
  lst_Snipshot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lst_Snipshot->setIconSize(kThumbnailSize);
  const int scrollBar = lst_Snipshot->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The delegate ignores both arguments, so empty ones will do. Its hint for 160x120 thumbnails is
  // 198 pixels wide; the scroll bar's width is added so that showing it covers no thumbnail.
  lst_Snipshot->setFixedWidth(delegate_->sizeHint({}, {}).width() + scrollBar + 2 * lst_Snipshot->frameWidth());
  lst_Snipshot->viewport()->installEventFilter(this);
  form.LeftColumn()->layout()->addWidget(lst_Snipshot);

  popup_->OnChoose = [this](PageListPopup::Entry entry) {
    switch (entry) {
      case PageListPopup::kMoveUp: MoveCurrentPageUp(); break;
      case PageListPopup::kMoveDown: MoveCurrentPageDown(); break;
      case PageListPopup::kCopy: CopyCurrentPage(); break;
      case PageListPopup::kPaste: PasteCopiedPage(); break;
      case PageListPopup::kDelete: DeleteLastActivePage(); break;
    }
  };
  connect(form.btn_NewPage, &QToolButton::clicked, this, [this] {
    AddPage();
    lst_Snipshot->scrollToBottom();
  });
  tmr_Snipshot.setInterval(kThumbnailMs);
  connect(&tmr_Snipshot, &QTimer::timeout, this, &PageListColumn::RefreshThumbnails);
  // A zero interval fires once the pending events have been handled, which keeps the window
  // responsive between pages.
  tmr_ReadWaiting.setInterval(0);
  connect(&tmr_ReadWaiting, &QTimer::timeout, this, &PageListColumn::ReadNextWaitingPage);
}

// Defined here because the header only declares PageListPopup, and unique_ptr needs the full type
// to delete it.
PageListColumn::~PageListColumn() = default;

void PageListColumn::SelectPage(int index) {
  form_.Document().ActivePage(index);
  if (index >= 0 && index < lst_Snipshot->count()) {
    lst_Snipshot->clearSelection();
    lst_Snipshot->setCurrentRow(index);
  }
  CallHook(EditorContext::Instance().Hooks.OnHidePageEditor);
  form_.Animations().Refresh();
}

void PageListColumn::AddPage() {
  auto& document = form_.Document();
  if (document.CurPage != nullptr) document.CurPage->EndEditAllObjects();
  document.CurPage = document.MakeAPage();
  // The item must exist before SelectPage, or the new row would be out of range there.
  AppendItem(document.CurPage);
  SelectPage(document.PageCount() - 1);
}

void PageListColumn::AppendItem(TMPage* page) {
  auto* item = new QListWidgetItem(lst_Snipshot);
  SetItemPage(item, page);
}

void PageListColumn::Rebuild() {
  // clear() deletes the items, so a kept pointer would dangle.
  FLastActiveItem = nullptr;
  lst_Snipshot->clear();
  const auto& document = form_.Document();
  for (int i = 0; i < document.PageCount(); ++i) AppendItem(document.GetPage(i));
}

void PageListColumn::RefreshThumbnails() {
  for (int row = 0; row < lst_Snipshot->count(); ++row) {
    QListWidgetItem* item = lst_Snipshot->item(row);
    const TMPage* page = ItemPage(item);
    if (page == nullptr) continue;
    if (page->Waiting()) {
      tmr_ReadWaiting.start();
    } else {
      SetThumbnail(item, *page);
    }
  }
  lst_Snipshot->viewport()->update();
}

void PageListColumn::SetThumbnail(QListWidgetItem* item, const TMPage& page) {
  const QImage shot = RenderPage(page);
  // A 1280x720 page becomes 160x90 here; a null image clears the icon and leaves the delegate's
  // white frame.
  item->setIcon(shot.isNull() ? QIcon()
                              : QIcon(QPixmap::fromImage(
                                    shot.scaled(kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

void PageListColumn::ReadNextWaitingPage() {
  for (int row = 0; row < lst_Snipshot->count(); ++row) {
    QListWidgetItem* item = lst_Snipshot->item(row);
    const TMPage* page = ItemPage(item);
    if (page == nullptr || !page->Waiting()) continue;
    SetThumbnail(item, *page);
    lst_Snipshot->viewport()->update();
    return;  // the timer comes back for the next one
  }
  tmr_ReadWaiting.stop();
}

void PageListColumn::StartThumbnailTimer() { tmr_Snipshot.start(); }

QString PageListColumn::NumberText(const QListWidgetItem* item) const { return delegate_->NumberText(ItemPage(item)); }

int PageListColumn::SelectedRow() const {
  const auto selected = lst_Snipshot->selectedItems();
  return selected.isEmpty() ? -1 : lst_Snipshot->row(selected.first());
}

// Needs a selected row and a target inside the list, which both callers check. Taking the item out
// shifts the rows after it up: moving row 2 down takes it out, its follower becomes row 2, and
// inserting at 3 lands behind that.
void PageListColumn::MoveSelectedItem(int step) {
  const int row = SelectedRow();
  QListWidgetItem* item = lst_Snipshot->takeItem(row);
  lst_Snipshot->insertItem(row + step, item);
  lst_Snipshot->clearSelection();
  lst_Snipshot->setCurrentItem(item);
  form_.MarkChanged();
}

void PageListColumn::MoveCurrentPageUp() {
  // Below 1 covers both no selection (-1) and the first row, which cannot move up.
  if (form_.CurrentPage() == nullptr || SelectedRow() < 1) return;
  MoveSelectedItem(-1);
  form_.Document().UpMovePageIndex();
}

void PageListColumn::MoveCurrentPageDown() {
  const int row = SelectedRow();
  if (form_.CurrentPage() == nullptr || row < 0 || row >= lst_Snipshot->count() - 1) return;
  MoveSelectedItem(+1);
  form_.Document().DownMovePageIndex();
}

void PageListColumn::CopyCurrentPage() {
  const TMPage* page = form_.CurrentPage();
  if (page == nullptr) return;
  FCopyPage = page->GetLastRecord();
  copiedFiles_.clear();
  page->GetResArr(copiedFiles_);
}

void PageListColumn::PasteCopiedPage() {
  if (FCopyPage.is_null()) return;
  AddPage();
  form_.CurrentPage()->LoadFromJson(FCopyPage);
  form_.Animations().Refresh();  // the pasted page brings its fly-in order
  form_.MarkChanged();
}

void PageListColumn::DeleteLastActivePage() {
  TMPage* page = ItemPage(FLastActiveItem);
  if (page == nullptr) return;
  const int row = lst_Snipshot->row(FLastActiveItem);
  // Shows the page in question before asking, since a right click does not select it.
  SelectPage(row);
  auto& document = form_.Document();
  if (document.PageCount() <= 1) {
    DialogService::Current().Inform(QStringLiteral("请保持至少一页"), QStringLiteral("提示"));
    return;
  }
  if (!DialogService::Current().Ask(QStringLiteral("是否删除这一页，删除页不能恢复？"), QStringLiteral("提示"))) return;
  // Another page is made current before this one goes. For row 0 that is row 1, which then moves
  // to row 0; for row 3 it is row 2.
  SelectPage(row == 0 ? 1 : row - 1);
  delete lst_Snipshot->takeItem(row);
  FLastActiveItem = nullptr;
  // The form's selected object may be one of this page's and must be let go before the page is
  // deleted.
  const auto objects = page->Objects();
  if (std::find(objects.begin(), objects.end(), form_.CurrentSelected()) != objects.end()) form_.ClearSelection();
  document.RemoveAPage(page);
  delete page;
  form_.MarkChanged();
}

void PageListColumn::AddHeldFiles(std::vector<std::string>& names) const {
  names.insert(names.end(), copiedFiles_.begin(), copiedFiles_.end());
}

// A right click on empty space opens the pop-up only when a copied page can be pasted.
void PageListColumn::OnListMouseUp(Qt::MouseButton button, QPoint at) {
  FLastActiveItem = lst_Snipshot->itemAt(at);
  if (button == Qt::LeftButton && FLastActiveItem != nullptr) {
    SelectPage(lst_Snipshot->row(FLastActiveItem));
  } else if (button == Qt::RightButton && (FLastActiveItem != nullptr || !FCopyPage.is_null())) {
    popup_->Open(lst_Snipshot->viewport()->mapTo(&form_, at), FLastActiveItem != nullptr);
  }
}

bool PageListColumn::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lst_Snipshot->viewport()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return true;  // the selection follows the current page only
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      OnListMouseUp(mouse->button(), mouse->position().toPoint());
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace qz::editor
