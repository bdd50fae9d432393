#include "record/sgf/sgf_tree.h"

namespace qz {

TSGFGameTree::~TSGFGameTree() {
  // Every tree taken off the work list has its own sub-trees moved out first, so that its
  // destructor finds none and the recursion never goes deeper than one level.
  std::vector<std::unique_ptr<TSGFGameTree>> pending = std::move(GameTrees);
  while (!pending.empty()) {
    std::unique_ptr<TSGFGameTree> tree = std::move(pending.back());
    pending.pop_back();
    for (auto& sub : tree->GameTrees) pending.push_back(std::move(sub));
    tree->GameTrees.clear();
  }
}

}  // namespace qz
