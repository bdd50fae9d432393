/*
 * Carries one job from the command-line arguments to a printer. FormCreate decodes the arguments,
 * shows the text, cuts off the mode field and gives the rest to that mode's routine; the two file
 * modes read their file and then join the matching in-memory routine. Results go to EndAfter and
 * errors to Fail, and both record the outcome through RequestEnd. The caller must read State()
 * after FormCreate, since no event loop runs yet that an exit request could stop.
 */
#include "printer/main_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "printer/print_form.h"
#include "printer/print_job.h"
#include "printer/print_job_error.h"
#include "printer/printer_settings.h"
#include "printer/record_job.h"
#include "record/tree/board_common.h"
#include "record/print/message_sink.h"

namespace qz {

TForm1::TForm1(std::vector<std::string> arguments, bool onScreen)
    : Memo1(new QPlainTextEdit(this)),
      Button1(new QPushButton(QStringLiteral("Button1"), this)),
      paramList(std::move(arguments)),
      onScreen_(onScreen) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(463, 218);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Button1->setObjectName(QStringLiteral("Button1"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(Memo1);
  column->addWidget(Button1, 0, Qt::AlignLeft);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm1::FormCreate() {
  if (paramList.empty()) return RequestEnd(TJobState::Ended);
  std::string text;
  try {
    text = DecodePrintJobText(paramList);
  } catch (const PrintJobError& error) {
    // The memo is still empty here. On screen state_ stays Open, so the window remains until the
    // user closes it and the program then returns 1.
    return Fail(error.what());
  }
  if (text.empty()) return RequestEnd(TJobState::Ended);

  Memo1->clear();
  Memo1->appendPlainText(QString::fromStdString(text));
  std::string rest = text;
  // Takes the mode off the front of rest: "2`<html>" gives mode field "2" and leaves "<html>" for
  // the routine.
  const std::string modeField = CutToken(rest, kJobSeparator);
  const TPrintJobMode mode = PrintJobModeOf(modeField);
  try {
    switch (mode) {
      case TPrintJobMode::Unknown:
        // Ignored: the window shows the job. Without a display nobody could close it.
        if (!onScreen_) Fail("Unknown job mode \"" + modeField + "\": the mode is 1, 2, 3 or 4.");
        return;
      case TPrintJobMode::Record: EndAfter(ReadPrintJob(rest)); break;
      case TPrintJobMode::MatchPage: EndAfter(PrintMatchPage(rest)); break;
      case TPrintJobMode::MatchPageFile: EndAfter(PrintMatchPageFile(rest)); break;
      case TPrintJobMode::RecordFile: EndAfter(ReadPrintJobFile(rest)); break;
    }
  } catch (const PrintJobError& error) {
    Fail(error.what());
  }
  // Reached after a caught error too, so a failed job still shows its mode under its text; an
  // unknown mode has returned before this.
  const std::string_view line = PrintJobModeLine(mode);
  Memo1->appendPlainText(QString::fromUtf8(line.data(), qsizetype(line.size())));
}

TPrintResult TForm1::ReadPrintJob(std::string text) {
  const TRecordJob job = ParseRecordJob(std::move(text));
  TPrintQipu printer;
  printer.SetTotalStep(job.TotalSteps);
  printer.SetPrintTotal(std::to_string(job.PrintTotal));
  printer.SetPrintStep(job.PrintStep);
  // Any value other than 1 prints without coordinates.
  printer.SetPrintCord(job.Coordinates == 1);
  printer.LoadQipu(std::string_view(RecordPrintText(job, settings::PrintLocation())));
  return printer.PrintOut();
}

TPrintResult TForm1::ReadPrintJobFile(std::string_view path) { return ReadPrintJob(ReadPrintJobFileText(path)); }

TPrintResult TForm1::PrintMatchPage(const std::string& html) {
  // The form stays hidden: the program ends after the job, so nobody would see it, and laying a
  // large page out on screen would cost as much again as printing it.
  return PrintForm().loadFromString_result(QString::fromStdString(html));
}

TPrintResult TForm1::PrintMatchPageFile(std::string_view path) { return PrintMatchPage(ReadPrintJobFileText(path)); }

void TForm1::Button1Click() {
  // Looked up beside the executable, so the working folder does not matter.
  const QString page = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("test_page.html"));
  if (!QFileInfo(page).isFile()) return;
  try {
    EndAfter(PrintMatchPageFile(page.toStdString()));
  } catch (const PrintJobError& error) {
    Fail(error.what());
  }
}

void TForm1::EndAfter(TPrintResult result) {
  // A cancelled dialog counts as done: the user chose it, so the exit code is 0 as after printing.
  const bool done = result == TPrintResult::Printed || result == TPrintResult::Cancelled;
  RequestEnd(done ? TJobState::Ended : TJobState::Failed);
}

void TForm1::Fail(const std::string& message) {
  Messages().ShowMessage(QString::fromStdString(message));
  // On screen state_ is left alone, which lets the user read the job or press the test button.
  if (!onScreen_) RequestEnd(TJobState::Failed);
}

void TForm1::RequestEnd(TJobState state) {
  state_ = state;
  // Ends a running event loop; before the loop runs, the program reads State() instead.
  QCoreApplication::exit(state == TJobState::Failed ? 1 : 0);
}

TPrintForm& TForm1::PrintForm() {
  // Made once and reused, so the target picked by PageJobTarget holds for every later page job of
  // this window.
  if (printForm_ == nullptr) printForm_ = new TPrintForm(this, PageJobTarget());
  return *printForm_;
}

}  // namespace qz
