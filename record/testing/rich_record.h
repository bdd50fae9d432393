#pragma once
#include "record/game/alias_qipu.h"

namespace qz::test {

// A record with everything a file carries: header, an initial node with tags but no setup
// stones, a tree with variations, a solution and a reference line, drawings on nodes of every
// top-level line, and entries in all four media stores.
// The record file tests check every part round trip with it; the record's fuzz targets take
// their seeds from it.
void BuildRichRecord(TAliasQipu& record);

}  // namespace qz::test
