// qzPrinter: prints the one job of its command line (a game record or an HTML page) and ends.
#include <QApplication>
#include <string>
#include <vector>

#include "platform/qt/qt_translations.h"
#include "printer/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The print dialog is Qt's own: its texts in Chinese like the program's.
  (void)qz::InstallQtTranslations(app);
  // QApplication has taken out the arguments meant for Qt itself.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  qz::TForm1 Form1(std::move(arguments));
  Form1.FormCreate();
  switch (Form1.State()) {
    case qz::TJobState::Ended: return 0;
    case qz::TJobState::Failed: return 1;
    case qz::TJobState::Open: break;
  }
  Form1.show();
  return QApplication::exec();
}
