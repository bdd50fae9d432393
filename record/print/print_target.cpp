/*
 * Targets set up the caller's QPrinter in place, and their answer tells the caller whether to
 * start painting on it.
 */
#include "record/print/print_target.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/settings.h"
#include "record/print/message_sink.h"

namespace qz {

TTargetAnswer PdfPrintTarget::Prepare(QPrinter& printer) {
  // Set explicitly so that a path without a .pdf suffix still produces PDF.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path_);
  printer.setPageSize(QPageSize(QPageSize::A4));
  return TTargetAnswer::Ready;
}

TTargetAnswer DialogPrintTarget::Prepare(QPrinter& printer) {
  const QCoreApplication* app = QCoreApplication::instance();
  // Qt aborts when a widget is created without a QApplication, so this check must precede the
  // dialog; a plain QGuiApplication fails it too.
  if (app == nullptr || !app->inherits("QApplication")) {
    Messages().ShowMessage(QStringLiteral(
        "The print dialog cannot be shown by this program; set QZ_PRINT_PDF to print into a PDF file."));
    return TTargetAnswer::Unavailable;
  }
  QPrintDialog dialog(&printer);
  return dialog.exec() == QDialog::Accepted ? TTargetAnswer::Ready : TTargetAnswer::Cancelled;
}

std::unique_ptr<PrintTarget> DefaultPrintTarget() {
  const std::string pdf = settings::PrintPdfPath();
  // An empty path counts as unset and falls through to the dialog.
  if (!pdf.empty()) return std::make_unique<PdfPrintTarget>(QString::fromStdString(pdf));
  return std::make_unique<DialogPrintTarget>();
}

}  // namespace qz
