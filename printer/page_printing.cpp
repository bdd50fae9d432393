#include "printer/page_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

#include "printer/print_job_error.h"

namespace qz {
namespace {

// Pages are laid out at the resolution HTML sizes are written for (CSS pixels), whatever the
// screen, so that the same page breaks the same way everywhere; drawing scales to the printer.
constexpr int kLayoutDpi = 96;
constexpr double kMmPerInch = 25.4;

QImage LayoutDevice() {
  QImage device(1, 1, QImage::Format_ARGB32);
  const int dotsPerMeter = static_cast<int>(kLayoutDpi / kMmPerInch * 1000.0 + 0.5);
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  return device;
}

// Lays a document out on a device for as long as it lives; the document's layout must not
// keep pointing at the device afterwards.
class LayoutOn {
 public:
  LayoutOn(QTextDocument& document, QPaintDevice& device) : document_(document) {
    document.documentLayout()->setPaintDevice(&device);
  }
  ~LayoutOn() { document_.documentLayout()->setPaintDevice(nullptr); }
  LayoutOn(const LayoutOn&) = delete;
  LayoutOn& operator=(const LayoutOn&) = delete;

 private:
  QTextDocument& document_;
};

}  // namespace

int PrintOnA4(QTextDocument& document, QPrinter& printer) {
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), printer.pageLayout().orientation(),
                                    QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                    QPageLayout::Millimeter));
  QImage layoutDevice = LayoutDevice();
  const LayoutOn layout(document, layoutDevice);
  document.setDocumentMargin(0);
  const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  const QSizeF page(paper.width() * kLayoutDpi / kMmPerInch, paper.height() * kLayoutDpi / kMmPerInch);
  document.setPageSize(page);

  const int pageCount = document.pageCount();
  int first = 1;
  int last = pageCount;
  if (printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount);
  }
  if (first > last) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) throw PrintJobError("The printer could not start the print job");
  painter.scale(printer.logicalDpiX() / double(kLayoutDpi), printer.logicalDpiY() / double(kLayoutDpi));
  // A printer that makes copies itself gets the pages once; otherwise they are repeated.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  int printed = 0;
  for (int copy = 0; copy < copies; ++copy) {
    for (int number = first; number <= last; ++number) {
      if (printed++ > 0 && !printer.newPage()) throw PrintJobError("The printer stopped before the job was complete");
      const QRectF view(0, (number - 1) * page.height(), page.width(), page.height());
      painter.save();
      painter.translate(0, -view.top());
      painter.setClipRect(view);
      QAbstractTextDocumentLayout::PaintContext context;
      context.clip = view;
      context.palette.setColor(QPalette::Text, Qt::black);
      document.documentLayout()->draw(&painter, context);
      painter.restore();
    }
  }
  if (!painter.end()) throw PrintJobError("The printer could not finish the print job");
  return printed;
}

}  // namespace qz
