#include "printer/print_form.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "printer/page_printing.h"
#include "printer/print_document.h"

namespace qz {

TPrintForm::TPrintForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      HtPanel1(new QTextEdit(this)),
      Button1(new QPushButton(QStringLiteral("打印预览"), this)),
      Button2(new QPushButton(QStringLiteral("加载网页"), this)) {
  setObjectName(QStringLiteral("PrintForm"));
  setWindowTitle(QStringLiteral("PrintForm"));
  setFont(QFont(QStringLiteral("Tahoma")));
  resize(727, 544);

  HtPanel1->setObjectName(QStringLiteral("HtPanel1"));
  HtPanel1->setDocument(new TPrintDocument(HtPanel1));
  HtPanel1->setReadOnly(true);
  HtPanel1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(HtPanel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 0, 75, 25);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(89, 0, 75, 25);
  // The buttons lie over the panel's top left corner.
  Button1->raise();
  Button2->raise();
}

int TPrintForm::PrintPanel(QPrinter& printer) {
  TPrintDocument document;
  document.setDefaultFont(HtPanel1->document()->defaultFont());
  document.setHtml(HtPanel1->document()->toHtml());
  return PrintOnA4(document, printer);
}

}  // namespace qz
