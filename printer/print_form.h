#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "printer/print_document.h"
#include "record/print/print_qipu.h"
#include "record/print/print_target.h"

class QPrinter;
class QPushButton;
class QTextEdit;

namespace qz {

// The print dialog of page jobs: pages 1 to 100 proposed, 1 to 1000 allowed, a page range or
// the selection may be chosen. Pre-condition: a QApplication exists.
class TPageDialogTarget final : public PrintTarget {
 public:
  [[nodiscard]] TTargetAnswer Prepare(QPrinter& printer) override;
};

// Where page jobs go: a PDF file when QZ_PRINT_PDF names one, else the page print dialog.
[[nodiscard]] std::unique_ptr<PrintTarget> PageJobTarget();

// The HTML print form: a borderless window whose panel shows a job's page; printing makes a
// separate document of the panel's content and prints it on A4.
class TPrintForm : public QWidget {
 public:
  // The form as a window of its own, owned by owner (the job window), printing to target;
  // hidden until shown.
  TPrintForm(QWidget* owner, std::unique_ptr<PrintTarget> target);

  // Takes instr as the page and prints it (Button1Click). The panel shows the page once the form
  // is shown: laying a page out on screen costs as much as printing it, and a job's form is
  // never seen.
  TPrintResult loadFromString_result(const QString& instr);

  // Prints the panel's page: the target sets the printer up (the user may cancel there), then
  // PrintPanel prints. Printed, Cancelled, or PrinterFailed once the user has been told why.
  TPrintResult Button1Click();

  // Prints the page onto a printer already set up for the job: the print document that read the
  // page's HTML as it passed the HTML gate, with its pictures and the panel's font, is printed by
  // PrintOnA4. Returns the pages printed; PrintJobError when the printer cannot be started.
  int PrintPanel(QPrinter& printer);

  QTextEdit* HtPanel1;    // the page, read-only, filling the form
  QPushButton* Button1;   // "打印预览": prints the page
  QPushButton* Button2;   // "加载网页": no function

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Gives the panel the page when it does not show it yet.
  void FillPanel();

  std::unique_ptr<PrintTarget> target_;
  QString page_;              // the page's HTML, as it passed the HTML gate
  std::unique_ptr<TPrintDocument> printed_;  // the document printed: it read page_ from the job
  bool panelShowsPage_ = true;  // false while the panel has not been given page_
};

}  // namespace qz
