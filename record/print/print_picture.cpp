// The record printer's page picture: the first page with every move in one diagram, a tenth of
// the printed page in each direction, saved to the image file a setting names.
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "platform/settings.h"
#include "record/print/message_sink.h"
#include "record/print/print_qipu.h"

namespace qz {
namespace {

// The printed page in canvas units: A4 landscape, as the PDF target prints it.
QSize PrintedPageSize() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(kCanvasDpi);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  return {printer.width(), printer.height()};
}

}  // namespace

QImage TPrintQipu::PagePicture() {
  if (!PrintBoard || totalSteps < 1) return {};
  const QSize page = PrintedPageSize();
  QImage picture(page.width() / kPictureScale, page.height() / kPictureScale, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter canvas(&picture);
  canvas.scale(1.0 / kPictureScale, 1.0 / kPictureScale);
  DrawPage(canvas, page.width(), page.height(), {1, 1, totalSteps}, 1, kPictureLayout);
  return picture;
}

TPrintResult TPrintQipu::PrintOut_EX() {
  const QString path = QString::fromStdString(settings::PrintImagePath());
  if (path.isEmpty()) {
    Messages().ShowMessage(QStringLiteral("No file is set for the page picture: QZ_PRINT_IMAGE names it."));
    return TPrintResult::PrinterFailed;
  }
  const QImage picture = PagePicture();
  if (picture.isNull()) {
    Messages().ShowMessage(QStringLiteral("Nothing to print: the record has no moves."));
    return TPrintResult::NothingToPrint;
  }
  if (!picture.save(path)) {
    Messages().ShowMessage(
        QStringLiteral("The page picture could not be saved to %1 (its extension picks the format: .png, .bmp, .jpg).")
            .arg(path));
    return TPrintResult::PrinterFailed;
  }
  return TPrintResult::Printed;
}

}  // namespace qz
