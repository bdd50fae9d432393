#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "boardview/picture_set.h"
#include "editor/core/dialog_service.h"
#include "editor/core/file_dialogs.h"
#include "editor/mainform/main_form.h"

namespace qz::editor::testing {

// A main window over fresh folders, with scripted message boxes and file dialogs.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPicturePackageFolder(std::string(QZ_RESOURCES_DIR) + "/");
    DialogService::Install(&dialogs);
    FileDialogs::Install(&files);
    form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
    // The window takes the screen's work area (the tests' screen is a 1600 x 1000 desktop): give
    // it a common desktop window's size instead.
    form->resize(1530, 800);
  }
  // Shows the window as the user sees it, active and ready for keys.
  void ShowWindow() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
  }

  // Saves the window as the screen shows it into the folder QZ_EDITOR_PNG_DIR names, when it is set.
  static void Screenshot(QWidget* window, const QString& name) {
    const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
    if (out.isEmpty()) return;
    QDir().mkpath(out);
    QTest::qWait(300);  // the window system shows the last paint
    window->screen()->grabWindow(window->winId()).save(out + "/" + name + ".png");
  }

  void TearDown() override {
    form.reset();
    FileDialogs::Install(nullptr);
    DialogService::Install(nullptr);
  }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  ScriptedFileDialogs files;
  std::unique_ptr<TMainForm> form;
};

}  // namespace qz::editor::testing
