#pragma once
#include <gtest/gtest.h>

#include "editor/mainform/panel_frame.h"

namespace qz::editor::testing {

// A control of a panel found by its name; a test failure when the panel lacks it.
template <typename T>
T* PanelChild(const PanelFrame* frame, const char* name) {
  T* found = frame->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace qz::editor::testing
