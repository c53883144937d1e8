/*
 * Ranks two sort records by the first step that tells them apart: the sort-column chain, then the
 * row texts, then the node addresses. Because of that last step, two different nodes never compare
 * as equal.
 */
#include "controls/containers/tree/AlphaSorter.h"

#include <cstdint>

#include "controls/basic/core/StringHelpers.h"

namespace xp {

using namespace vcl;

namespace {

// Only a to z are folded, so "b" equals "B", while other bytes compare by unsigned value. A prefix
// comes first: "ab" before "abc".
int CompareTextAscii(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareSortChain(const TdxSortRecord* A, const TdxSortRecord* B) {
  if (!A || !B) return 0;
  if (A->Value == B->Value) return CompareSortChain(A->Next, B->Next);
  int r = NaturalCompareText(A->Value, B->Value);
  if (r == 0) return CompareSortChain(A->Next, B->Next);
  // Direction comes from A's link alone; ties above fall through to the next column.
  return A->Descending ? -r : r;
}

int CompareNodeTexts(const TdxTreeListNode& A, const TdxTreeListNode& B) {
  for (int i = 0; i < A.ValueCount(); ++i) {
    int r = CompareTextAscii(A.Strings(i), B.Strings(i));
    if (r != 0) return r;
  }
  return 0;
}

int AlphaSortCompare(const TdxSortRecord& A, const TdxSortRecord& B) {
  if (&A == &B || A.Node == B.Node) return 0;
  int r = CompareSortChain(&A, &B);
  if (r == 0 && A.Node && B.Node) r = CompareNodeTexts(*A.Node, *B.Node);
  if (r == 0) {
    auto a = reinterpret_cast<std::uintptr_t>(A.Node), b = reinterpret_cast<std::uintptr_t>(B.Node);
    r = a > b ? 1 : a < b ? -1 : 0;
  }
  return r;
}

}  // namespace xp
