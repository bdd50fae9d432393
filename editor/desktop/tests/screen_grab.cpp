// screen_grab OUT.png [SECONDS]: waits until something is drawn on the X screen (the screen is one
// flat colour before the first window maps), lets it settle, then saves the whole screen as PNG.
// Prints the picture's size and its number of colours; exit status 1 when the screen stayed flat
// for SECONDS (default 30) or the file cannot be written, 2 for bad usage.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <cstdio>

namespace {

// Distinct colours on a grid of sample points, enough to tell a flat screen from a window.
int SampledColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

QImage GrabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: screen_grab OUT.png [SECONDS]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const qint64 limitMs = (argc == 3 ? QByteArray(argv[2]).toLongLong() : 30) * 1000;
  QElapsedTimer clock;
  clock.start();
  QImage shot = GrabScreen();
  while (SampledColours(shot) < 2 && clock.elapsed() < limitMs) {
    QThread::msleep(250);
    shot = GrabScreen();
  }
  if (SampledColours(shot) < 2) {
    std::fprintf(stderr, "the screen stayed flat for %lld s\n", static_cast<long long>(limitMs / 1000));
    return 1;
  }
  // The window maps before its first paint, a handout loads after the first show and the page
  // thumbnails are taken every five seconds.
  QThread::msleep(6000);
  shot = GrabScreen();
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%dx%d colours=%d\n", shot.width(), shot.height(), SampledColours(shot));
  return 0;
}
