#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/chooser/self_list_view.h"
#include "editor/chooser/tests/chooser_test_support.h"

// A tree list on a test clock with its vertical bar, and rows to fill it.
namespace qz::testing {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "chooser_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

inline std::unique_ptr<TSelfListItem_qipu> Row(const std::string& text, float height = 30, const std::string& file = "") {
  auto row = std::make_unique<TSelfListItem_qipu>();
  row->text = text;
  row->SetWidth(200);
  row->SetHeight(height);
  auto content = std::make_unique<TMenuContent>();
  content->FileName = file;
  row->SetData(std::move(content));
  return row;
}

// A 200 x 400 list with its vertical bar attached while empty, on a clock the test moves.
struct ListFixture {
  ListFixture() : view(nullptr, [this] { return now; }) {
    view.resize(200, 400);
    bar.setOrientation(Qt::Vertical);
    bar.setRange(0, 0);
    view.SetFVScrollBar(&bar);
    view.OnSendOut = [this](std::string& msg) { sent.push_back(msg); };
  }
  // n top-level rows of 30 pixels.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) view.Add(Row("row " + std::to_string(i)));
  }
  // A press at (10, y0), then a release at (10, y0 + dy) ms milliseconds later.
  void Drag(float y0, float dy, std::int64_t ms) {
    view.MouseDown(ListButton::Left, 10, y0);
    now += ms;
    view.MouseUp(ListButton::Left, 10, y0 + dy);
  }
  // Runs the flick to its end; the number of ticks.
  int RunFlick() {
    int ticks = 0;
    while (view.FlickRunning() && ticks < 100) {
      view.AutoScrollTick();
      ++ticks;
    }
    return ticks;
  }

  bool application = (EnsureApplication(), true);  // widgets need it first
  LogCapture log;
  std::int64_t now = 1000;
  std::vector<std::string> sent;
  QScrollBar bar;
  TSelfListView_qipu view;
};

}  // namespace qz::testing
