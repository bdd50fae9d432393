#include "editor/mainform/page_list.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "editor/mainform/main_form.h"

namespace qz::editor {

PageListColumn::PageListColumn(TMainForm& form) : form_(form), lst_Snipshot(new QListWidget(form.LeftColumn())) {
  lst_Snipshot->setObjectName(QStringLiteral("lst_Snipshot"));
  form.LeftColumn()->layout()->addWidget(lst_Snipshot);
}

void PageListColumn::SelectPage(int index) { form_.Document().ActivePage(index); }

void PageListColumn::AddPage() {
  auto& document = form_.Document();
  document.CurPage = document.MakeAPage();
  SelectPage(document.PageCount() - 1);
}

void PageListColumn::Rebuild() {}

void PageListColumn::RefreshThumbnails() {}

void PageListColumn::StartThumbnailTimer() {}

}  // namespace qz::editor
