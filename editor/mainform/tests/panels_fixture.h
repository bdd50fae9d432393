#pragma once
#include <QApplication>

#include "editor/document/page.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/mobject.h"

namespace qz::editor::testing {

// The main window with helpers to put objects on the current page.
class PanelsTest : public MainFormTest {
 protected:
  TMPage& Page() { return *form->CurrentPage(); }

  // A new object of the kind at the bounds (page coordinates) with the next id.
  template <typename Kind>
  Kind* Add(const QRectF& bounds = {100, 100, 80, 60}) {
    Kind* object = nullptr;
    if constexpr (std::is_same_v<Kind, TMImageObject>) object = Page().AddImage();
    if constexpr (std::is_same_v<Kind, TMPathObject>) object = Page().AddPath();
    if constexpr (std::is_same_v<Kind, TMTextObject>) object = Page().AddText();
    object->SetId(form->GetId());
    object->SetBounds(bounds);
    return object;
  }

  // Shows the window (so its layout gives every part its size) and lets it settle.
  void ShowWindow() {
    form->show();
    QApplication::processEvents();
  }

  [[nodiscard]] std::size_t Records() { return Page().Operations().size(); }
};

}  // namespace qz::editor::testing
