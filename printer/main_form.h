#pragma once
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "record/print/print_qipu.h"

class QPlainTextEdit;
class QPushButton;

namespace qz {

class TPrintForm;

// How the program stands after its job.
enum class TJobState : std::uint8_t {
  Open,    // the job was not carried out and the window is on screen: it stays until closed
  Ended,   // the job ran (or there was none): the program ends with exit code 0
  Failed,  // the job was not carried out or not printed and the user was told why: exit code 1
};

// The job window of qzPrinter: decodes the one print job of the command line, shows it and runs
// it; the program ends after a job that ran. A job that cannot be carried out leaves the window
// open with the decoded job when it can be seen (onScreen), else ends the program with the reason.
class TForm1 : public QWidget {
 public:
  // The window for the command-line arguments (without the program's name); nothing runs yet.
  // onScreen: the program has a display, so the window can stay to show a job not carried out.
  TForm1(std::vector<std::string> arguments, bool onScreen);

  // Decodes the job and runs the routine of its mode; afterwards State() tells whether the
  // program is to end.
  void FormCreate();
  [[nodiscard]] TJobState State() const { return state_; }

  // Prints a record job through the record printer.
  TPrintResult ReadPrintJob(std::string text);
  // Reads a UTF-8 record job file and prints it; PrintJobError when it cannot be read.
  TPrintResult ReadPrintJobFile(std::string_view path);
  // Prints an HTML page through the print form, which is not shown.
  TPrintResult PrintMatchPage(const std::string& html);
  // Reads a UTF-8 HTML file and prints it; PrintJobError when it cannot be read.
  TPrintResult PrintMatchPageFile(std::string_view path);
  // The test button: prints test_page.html beside the program when that file exists.
  void Button1Click();

  QPlainTextEdit* Memo1;              // the decoded job text, then the line of its mode
  QPushButton* Button1;               // the test button
  std::vector<std::string> paramList;  // the command-line arguments

 private:
  // Asks the program to end after a routine: with exit code 0 when the job was printed or the
  // user cancelled it, else 1 (the printer has told the user why).
  void EndAfter(TPrintResult result);
  // Tells the user why a job cannot be carried out; the window stays on screen, or without a
  // display the program is asked to end with code 1.
  void Fail(const std::string& message);
  void RequestEnd(TJobState state);
  [[nodiscard]] TPrintForm& PrintForm();

  TPrintForm* printForm_ = nullptr;  // made for the first page job; owned by this window
  bool onScreen_;
  TJobState state_ = TJobState::Open;
};

}  // namespace qz
