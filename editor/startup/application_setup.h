#pragma once
// What LumoraTool sets on its application object before any window: its names (for the
// settings and the data folders), ending with the last window, and Qt's texts in Chinese.
class QApplication;

namespace qz::startup {

void SetUpApplication(QApplication& app);

}  // namespace qz::startup
