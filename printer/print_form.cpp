/*
 * Prints one HTML page, by way of a print target that sets up the printer. Loading reads the page
 * into a separate print document and keeps the resulting HTML for the visible panel, which is
 * filled only when the form is on screen. Button1Click then asks the target to prepare a fresh
 * printer, and PrintPanel sends the document to the A4 routine. Printer errors end in
 * Button1Click, which turns them into a message and a result.
 */
#include "printer/print_form.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/settings.h"
#include "printer/page_printing.h"
#include "printer/print_document.h"
#include "printer/print_job_error.h"
#include "record/print/message_sink.h"

namespace qz {

TTargetAnswer TPageDialogTarget::Prepare(QPrinter& printer) {
  QPrintDialog PrintDialog(&printer);
  PrintDialog.setMinMax(1, 1000);
  // A proposal wider than the page is harmless: PrintOnA4 caps the last page at the page count, so
  // 1 to 100 on a three-page document prints pages 1 to 3.
  PrintDialog.setFromTo(1, 100);
  PrintDialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
  return PrintDialog.exec() == QDialog::Accepted ? TTargetAnswer::Ready : TTargetAnswer::Cancelled;
}

std::unique_ptr<PrintTarget> PageJobTarget() {
  // A PDF path takes precedence, and then no dialog is created.
  const std::string pdf = settings::PrintPdfPath();
  if (!pdf.empty()) return std::make_unique<PdfPrintTarget>(QString::fromStdString(pdf));
  return std::make_unique<TPageDialogTarget>();
}

TPrintForm::TPrintForm(QWidget* owner, std::unique_ptr<PrintTarget> target)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      HtPanel1(new QTextEdit(this)),
      Button1(new QPushButton(QStringLiteral("打印预览"), this)),
      Button2(new QPushButton(QStringLiteral("加载网页"), this)),
      target_(std::move(target)) {
  setObjectName(QStringLiteral("PrintForm"));
  setWindowTitle(QStringLiteral("PrintForm"));
  setFont(QFont(QStringLiteral("Tahoma")));
  resize(727, 544);

  HtPanel1->setObjectName(QStringLiteral("HtPanel1"));
  // The panel is the document's parent and so frees it. Using the same class as the printed copy
  // gives both the same rule for which pictures are loaded.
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
  connect(Button1, &QPushButton::clicked, this, [this] { (void)Button1Click(); });
}

TPrintResult TPrintForm::loadFromString_result(const QString& instr) {
  // Both the panel and the printed copy read the page as it passes the HTML gate, with the sizes
  // of its pictures; a page reduced to pass it is printed so, after telling which limit it passed.
  // The printed copy is the document the gate had read the page into.
  printed_ = std::make_unique<TPrintDocument>();
  // Text without a font of its own takes the document's default, so the panel's font is copied to
  // make the print match it.
  printed_->setDefaultFont(HtPanel1->document()->defaultFont());
  GatedHtml gated = printed_->SetBoundedHtml(instr);
  // Keeps the HTML that came out of the gate, not instr, so a reduced page looks the same in the
  // panel as on paper.
  page_ = std::move(gated.html);
  if (gated.passed) Messages().ShowMessage(QStringLiteral("网页中") + HtmlLimitMessage(*gated.passed));
  panelShowsPage_ = false;
  // A form already on screen gets no new show event, so it is filled here; a hidden one waits for
  // showEvent.
  if (isVisible()) FillPanel();
  return Button1Click();
}

void TPrintForm::showEvent(QShowEvent* event) {
  FillPanel();
  QWidget::showEvent(event);
}

void TPrintForm::FillPanel() {
  // The flag starts true, so showing the form before any page is loaded does nothing, and showing
  // it again does not lay the page out twice.
  if (panelShowsPage_) return;
  HtPanel1->setHtml(page_);
  HtPanel1->viewport()->update();
  panelShowsPage_ = true;
}

TPrintResult TPrintForm::Button1Click() {
  // A new printer for each click, so the page range and copies of an earlier job do not carry
  // over.
  QPrinter printer(QPrinter::HighResolution);
  switch (target_->Prepare(printer)) {
    case TTargetAnswer::Cancelled: return TPrintResult::Cancelled;
    case TTargetAnswer::Unavailable: return TPrintResult::PrinterFailed;
    case TTargetAnswer::Ready: break;
  }
  try {
    PrintPanel(printer);
  } catch (const PrintJobError& error) {
    // Names the output file when there is one, else the printer, as in "The printer could not
    // start the print job (out.pdf)."
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    Messages().ShowMessage(QString::fromUtf8(error.what()) + QStringLiteral(" (%1).").arg(where));
    return TPrintResult::PrinterFailed;
  }
  return TPrintResult::Printed;
}

int TPrintForm::PrintPanel(QPrinter& printer) {
  // The button can be pressed before a page was loaded; an empty document then stands in, so the
  // pointer below is not null.
  if (printed_ == nullptr) {
    printed_ = std::make_unique<TPrintDocument>();
    printed_->setDefaultFont(HtPanel1->document()->defaultFont());
  }
  return PrintOnA4(*printed_, printer);
}

}  // namespace qz
