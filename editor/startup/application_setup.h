#pragma once
// What LumoraTool sets on its application object before any window: its names (for the
// settings and the data folders), ending with the last window, Qt's texts in Chinese, and the
// dialog service behind the record chooser's message boxes.
class QApplication;

namespace qz::startup {

void SetUpApplication(QApplication& app);

// The record chooser's information and question boxes go through the editor's dialog service
// (the one in use when a box is shown): message boxes on screen, or a test's script.
void InstallChooserBoxes();

}  // namespace qz::startup
