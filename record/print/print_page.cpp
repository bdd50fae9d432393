// The page layout of the record printer: title, date, diagram, equal hands, the column of match
// name, result and players, and the box naming the page and its moves.
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>

#include "platform/settings.h"
#include "record/print/print_fonts.h"
#include "record/print/print_qipu.h"

namespace qz {
namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Lowers the font one size at a time until text is at most width wide.
void FitWidth(const QPainter& canvas, MixedFont& font, const QString& text, double width) {
  while (font.PixelSize() > 1 && font.Width(canvas, text) > width) font.SetPixelSize(font.PixelSize() - 1);
}

void TextCentred(QPainter& canvas, const QFont& font, const QRectF& box, const QString& text) {
  canvas.setFont(font);
  canvas.setPen(Qt::black);
  canvas.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

void TPrintQipu::DrawPage(QPainter& canvas, int W, int H, const TPrintPage& page, int pageCount,
                          const TPageLayout& layout) {
  InstallPrintFonts();
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  const int X0 = W / 8;
  const int T0 = H / 10;
  const int F = Round(W * 0.5);
  canvas.setPen(QPen(Qt::black, 2));
  canvas.setBrush(Qt::black);

  const QString address = Q(settings::PrintAddressLine());
  const double addressWidth = layout.AddressWidth > 0 ? layout.AddressWidth : W / 6;
  const double addressHeight = layout.AddressHeight > 0 ? layout.AddressHeight : H / 30;
  if (!address.isEmpty())
    TextCentred(canvas, PrintFont(kSongFamily, layout.AddressSize), QRectF(10, 2, addressWidth, addressHeight), address);

  MixedFont title = LatinBoldFont(kSongFamily, layout.TitleSize);
  const int y1 = Round(T0 - title.Height(canvas) / 2);
  const QString titleText = Q(EditMatchAddr);
  FitWidth(canvas, title, titleText, F);
  title.Draw(canvas, QPointF(Round((F - title.Width(canvas, titleText)) / 2 + X0), y1), titleText);

  const MixedFont date = LatinBoldFont(kSongFamily, layout.DateSize);
  const QString dateText = QStringLiteral("日期：") + Q(EditMatchTime);
  const int dateX = Round(Round(X0 + F + title.Width(canvas, QStringLiteral("中"))) +
                          title.Width(canvas, QStringLiteral("阶段中")));
  date.Draw(canvas, QPointF(dateX, Round(date.Height(canvas) / 2 + y1)), dateText);

  PStyle.BoardWidth = F / 19 * 19;
  PStyle.BoardColor = Qt::white;
  PStyle.XPos = X0;
  PStyle.YPos = Round(title.Height(canvas) + T0);
  PStyle.ShowSide = false;
  PStyle.ShowStat = puCord;
  PStyle.ShowHandNum = true;
  // The diagram counts a handicap node as its hand 1, so move k is hand k + IsHandi there; the
  // page's moves are moved onto the diagram's hands (Draw takes IsHandi off the printed numbers).
  const int handicap = PrintBoard->IsHandi;
  PStyle.StartHand = page.FirstHand + handicap;
  PStyle.ShowToHand = page.LastHand < 0 ? -1 : page.LastHand + handicap;
  PStyle.StartShowHand = PStyle.StartHand;
  canvas.setFont(PrintFont(kSongFamily, 80));
  PrintBoard->Draw(canvas, PStyle);

  const int x = X0 + F + F / 10;
  MixedFont column = LatinBoldFont(kKaiFamily, layout.ColumnSize);
  const QString name = Q(EditMatchName);
  FitWidth(canvas, column, name, W - x);
  const double line = column.Height(canvas);
  double y = PStyle.YPos + F / 7;
  column.Draw(canvas, QPointF(x, y), name);
  for (const QString& text : {QStringLiteral("结果：  ") + Q(EditMatchResult), QStringLiteral("黑方：  ") + Q(EditBlack),
                              QStringLiteral("白方：  ") + Q(EditWhite)}) {
    y = Round(y + 2 * line);
    column.Draw(canvas, QPointF(x, y), text);
  }

  const int U = Round(y + 2 * line);
  const int top = Round(U + line);
  const int side = F * 14 / 40;
  canvas.setBrush(Qt::NoBrush);
  canvas.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  canvas.drawRect(QRectF(x, top, side, side));
  canvas.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  const QRectF inner(x + 4, top + 4, side - 8, side - 8);
  canvas.drawRect(inner);
  const QFont boxFont = PrintFont(kSongFamily, layout.BoxSize);
  const QString pageName = pageCount == 1 ? QStringLiteral("总  谱") : QStringLiteral("分谱%1").arg(page.Number);
  TextCentred(canvas, boxFont, QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2), pageName);
  const int last = page.LastHand < 0 ? totalSteps : page.LastHand;
  TextCentred(canvas, boxFont, QRectF(inner.left(), inner.center().y(), inner.width(), F * 7 / 40),
              QStringLiteral("%1---%2").arg(page.FirstHand).arg(last));

  // The equal hands go below the diagram; what the page bottom cuts off there continues in the
  // right column below the box.
  TPrintStyle list = PStyle;
  list.YPos += F / 40 + F;
  canvas.setFont(PrintFont(kSongFamily, 80));
  const double belowBox = top + side + line;
  const std::array<QRectF, 2> areas = {QRectF(list.XPos, list.YPos, list.BoardWidth, H - list.YPos),
                                       QRectF(x, belowBox, W - x, H - belowBox)};
  PrintBoard->DrawJie(canvas, list, PStyle, areas);
  canvas.restore();
}

}  // namespace qz
