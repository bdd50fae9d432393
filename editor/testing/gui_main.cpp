// The editor's tests run inside one QApplication (widgets, fonts, painting), on Qt's offscreen
// platform unless the caller chose another. A test binary built with QZ_OFFSCREEN_SCREENS (a
// configuration file of Qt's offscreen platform) gets the screens that file describes.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef QZ_OFFSCREEN_SCREENS
  if (std::string_view(getenv("QT_QPA_PLATFORM")) == "offscreen")
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QZ_OFFSCREEN_SCREENS, 1);
#endif
  const QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
