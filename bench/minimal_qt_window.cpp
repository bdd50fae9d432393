// The reference of the start-up bench (bench/startup_times.py): the least a Qt Widgets program
// does to show a window as large as LumoraTool's first one, the screen's work area, with a line
// of text in it. It runs until it is closed or ended.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("最小的 Qt 窗口"), &window));
  if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.show();
  return QApplication::exec();
}
