#pragma once
#include <QTemporaryDir>
#include <string>

#include "editor/core/editor_context.h"

namespace qz::editor::testing {

// A fresh working folder for one test, restored to the previous one afterwards.
class TempBuffer {
 public:
  TempBuffer() : previous_(EditorContext::Instance().BufferPath) {
    EditorContext::Instance().BufferPath = Path();
  }
  ~TempBuffer() { EditorContext::Instance().BufferPath = previous_; }
  TempBuffer(const TempBuffer&) = delete;
  TempBuffer& operator=(const TempBuffer&) = delete;

  // The folder, ending with "/".
  [[nodiscard]] std::string Path() const { return dir_.path().toStdString() + "/"; }

 private:
  QTemporaryDir dir_;
  std::string previous_;
};

}  // namespace qz::editor::testing
