#pragma once

// The scan order of the analysis: column by column (x outer), each column from the top (y inner).
// Objects found by a scan are listed in this order of their first point.
namespace qz {

template <typename Visit>
void ForEachPointByColumns(int size, Visit visit) {
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) visit(x, y);
}

}  // namespace qz
