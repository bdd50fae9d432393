#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "boardview/picture_set.h"
#include "editor/core/editor_context.h"
#include "editor/document/lumora.h"

namespace qz::editor::testing {

// Standard output and standard error of a shell command; its exit status in status.
inline std::string Shell(const std::string& command, int* status = nullptr) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  const int result = ::pclose(pipe.release());
  if (status != nullptr) *status = result;
  return out;
}

// A document on a 1000 x 750 page area in a shown view, with its own working folder under a
// temporary folder; design mode.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPicturePackageFolder(QZ_RESOURCES_DIR);
    EditorContext::Instance().IsDesignMode = true;
    area_ = new QGraphicsRectItem(0, 0, 1000, 750);
    area_->setPen(Qt::NoPen);
    scene_.addItem(area_);
    scene_.setSceneRect(0, 0, 1000, 750);
    view_.setFixedSize(1004, 754);
    doc_ = std::make_unique<TLumora>(area_);
    doc_->ClearBuffer(Path("work"));
    doc_->UseWorkingFolder();
  }

  // A path under the test's temporary folder.
  [[nodiscard]] std::string Path(const std::string& name) const { return temp_.path().toStdString() + "/" + name; }
  [[nodiscard]] std::string Work(const std::string& name) const { return doc_->WorkingFolder() + name; }

  // Drags with the left button from one scene point to another, as the user would.
  void Drag(QPointF from, QPointF to) {
    view_.show();
    const auto at = [&](QPointF p) { return view_.mapFromScene(p); };
    QTest::mousePress(view_.viewport(), Qt::LeftButton, {}, at(from));
    QMouseEvent move(QEvent::MouseMove, at(to), view_.viewport()->mapToGlobal(at(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &move);
    QTest::mouseRelease(view_.viewport(), Qt::LeftButton, {}, at(to));
  }

  QTemporaryDir temp_;
  QGraphicsScene scene_;
  QGraphicsView view_{&scene_};
  QGraphicsRectItem* area_ = nullptr;
  std::unique_ptr<TLumora> doc_;
};

}  // namespace qz::editor::testing
