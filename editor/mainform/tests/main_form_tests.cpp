#include "editor/mainform/tests/main_form_fixture.h"

#include "editor/document/page.h"

namespace qz::editor::testing {

TEST_F(MainFormTest, StartsWithOneEmptyPageAndIdOne) {
  EXPECT_EQ(form->Document().PageCount(), 1);
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(0));
  EXPECT_EQ(form->GetId(), 1);
}

}  // namespace qz::editor::testing
