/*
 * Checks that a list keeping its first item apart from the rest still behaves as one sequence when
 * it is filled, indexed, iterated, moved and cleared.
 */
#include "record/sgf/sgf_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qz {
namespace {

// The first item lives in place, the others on the heap: every access must see one list.
TEST(SgfList, KeepsItemsInOrderAcrossItsTwoStores) {
  SgfList<std::string> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  for (const char* item : {"first", "second", "a value too long for the string's own buffer"}) {
    list.emplace_back(item);
    EXPECT_EQ(list.back(), item);
  }
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front(), "first");
  EXPECT_EQ(list.at(1), "second");
  // With three items the valid indexes are 0 to 2, so 3 is the first one that must throw.
  EXPECT_THROW((void)list.at(3), std::out_of_range);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"first", "second", "a value too long for the string's own buffer"}));

  SgfList<std::string> moved = std::move(list);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[2], "a value too long for the string's own buffer");
  moved.clear();
  EXPECT_TRUE(moved.empty());
  // After clearing, even index 0, the item held in place, must be refused.
  EXPECT_THROW((void)moved.at(0), std::out_of_range);
}

}  // namespace
}  // namespace qz
