// qzPrinter: prints the one job of its command line (a game record or an HTML page) and ends.
#include <QApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "platform/program_help.h"
#include "platform/qt/qt_translations.h"
#include "printer/main_form.h"
#include "record/print/message_sink.h"

namespace {

constexpr const char* kUsage =
    "usage: qzPrinter JOB...\n"
    "Prints one job and ends. The job is one text of fields separated by \"`\", in UTF-8 and then\n"
    "Base64 (it may be split over several arguments). Its first field is the mode:\n"
    "  1  a record job: record text, board size, coordinates (1 prints them), black player, white\n"
    "     player, match name, match time, match result, total steps, print total (-1 all moves in\n"
    "     one diagram, 0 pages of 50 moves, 1 pages of 100 moves), print step (-1 the total steps)\n"
    "  2  an HTML page\n"
    "  3  the path of a UTF-8 file holding an HTML page\n"
    "  4  the path of a UTF-8 file holding the eleven fields of a record job\n"
    "With QZ_PRINT_PDF=FILE the job goes to that PDF file instead of the print dialog and printer.\n";

// Tells the user in a message box over the job window, which shows the job the message is about.
// Messages name the job's files: shown as written, never read as HTML.
class MessageBoxSink final : public qz::MessageSink {
 public:
  explicit MessageBoxSink(QWidget& window) : window_(window) {}
  void ShowMessage(const QString& text) override {
    window_.show();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("qzPrinter"), text, QMessageBox::Ok, &window_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

 private:
  QWidget& window_;
};

// True when windows of this platform are seen by someone: not Qt's offscreen or minimal one.
bool OnScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

}  // namespace

int main(int argc, char** argv) {
  // A Base64 job holds no "-": "--help" is never a job.
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  QApplication app(argc, argv);
  // The print dialog is Qt's own: its texts in Chinese like the program's.
  (void)qz::InstallQtTranslations(app);
  const bool onScreen = OnScreen();
  // QApplication has taken out the arguments meant for Qt itself.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  qz::TForm1 Form1(std::move(arguments), onScreen);
  // Without a display the reasons go to standard error.
  MessageBoxSink boxes(Form1);
  if (onScreen) qz::SetMessageSink(&boxes);
  Form1.FormCreate();
  int code = 0;
  switch (Form1.State()) {
    case qz::TJobState::Ended: break;
    case qz::TJobState::Failed: code = 1; break;
    case qz::TJobState::Open:
      Form1.show();
      code = QApplication::exec();
      // A window closed by the user ends a job that was not carried out.
      if (Form1.State() == qz::TJobState::Open) code = 1;
      break;
  }
  qz::SetMessageSink(nullptr);
  return code;
}
