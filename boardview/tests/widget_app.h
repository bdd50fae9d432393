#pragma once
#include <QApplication>

// Scenes, views and menus need a widget application; ctest runs each test in a process of its
// own, so the first test that asks makes one.
namespace qz::test {

// True when a widget application runs (made here when no application exists yet).
inline bool EnsureWidgetApplication() {
  static int argc = 1;
  static char name[] = "boardview_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace qz::test
