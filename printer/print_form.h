#pragma once
#include <QWidget>

class QPrinter;
class QPushButton;
class QTextEdit;

namespace qz {

// The HTML print form: a borderless window whose panel shows a job's page; printing makes a
// separate document of the panel's content and prints it on A4.
class TPrintForm : public QWidget {
 public:
  // The form as a window of its own, owned by owner (the job window); hidden until shown.
  explicit TPrintForm(QWidget* owner);

  // Prints the panel's page onto a printer already set up for the job: a new print document
  // gets the panel's HTML and pictures and is printed by PrintOnA4. Returns the pages printed;
  // PrintJobError when the printer cannot be started.
  int PrintPanel(QPrinter& printer);

  QTextEdit* HtPanel1;    // the page, read-only, filling the form
  QPushButton* Button1;   // "打印预览": prints the page
  QPushButton* Button2;   // "加载网页": no function
};

}  // namespace qz
