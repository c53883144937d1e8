#pragma once
// The node comparers every sorted tree list uses when it has no comparison event: natural text order of
// the sort columns, then the rows' texts column by column, then a fixed order within one run.
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace xp {

int CompareSortChain(const vcl::TdxSortRecord* A, const vcl::TdxSortRecord* B);
int CompareNodeTexts(const vcl::TdxTreeListNode& A, const vcl::TdxTreeListNode& B);
int AlphaSortCompare(const vcl::TdxSortRecord& A, const vcl::TdxSortRecord& B);

}  // namespace xp
