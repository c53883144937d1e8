/*
 * Stores a filter as a tree of lists and comparisons, and copies, searches, prunes, saves and
 * loads it by recursion or by depth numbers. Each list owns its children, and each child points
 * back to its list through Parent, which has to be kept right whenever entries move. Changes made
 * through the criteria object end in Changed, which calls OnChanged at once or holds it back
 * during an update; code that edits the tree through Root must call Changed itself. Further
 * functions translate entries into the dialogs' operators and check typed values.
 */
#include "platform/vcl/grid/FilterCriteria.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/DateTime.h"
#include "platform/core/text/NumberText.h"

namespace vcl {

TdxCustomAutoFilterProc dxCustomAutoFilterProc;
std::shared_ptr<IcxFilterDialogHandler> cxFilterDialogHandler;

std::string FilterControlOperatorText(TcxFilterControlOperator op) {
  // Indexed by the operator's number, so the order must match TcxFilterControlOperator.
  static const char* const texts[] = {"equals",       "does not equal",
                                      "is less than", "is less than or equal to",
                                      "is greater than", "is greater than or equal to",
                                      "like",         "not like",
                                      "blanks",       "non blanks"};
  return texts[static_cast<int>(op)];
}

std::vector<TcxFilterControlOperator> SupportedFilterOperators(TcxFilterValueType type) {
  std::vector<TcxFilterControlOperator> ops;
  for (int i = 0; i <= static_cast<int>(fcoNonBlanks); ++i) {
    const auto op = static_cast<TcxFilterControlOperator>(i);
    // Wildcard matching is kept for texts, so strings get all ten operators and the other types
    // eight.
    if ((op == fcoLike || op == fcoNotLike) && type != fvtString) continue;
    ops.push_back(op);
  }
  return ops;
}

TcxFilterControlOperator FilterControlOperatorOf(const TcxFilterCriteriaItem& item) {
  const bool null = !item.Value.has_value();
  switch (item.Operator) {
    // Comparing with null is a test for blanks: foEqual without a value shows as blanks, and
    // negated as non blanks. With a value, negation swaps equals and does not equal.
    case foEqual: return null ? (item.Negated ? fcoNonBlanks : fcoBlanks) : (item.Negated ? fcoNotEqual : fcoEqual);
    case foNotEqual: return null ? (item.Negated ? fcoBlanks : fcoNonBlanks) : (item.Negated ? fcoEqual : fcoNotEqual);
    case foIsNull: return item.Negated ? fcoNonBlanks : fcoBlanks;
    case foLess: return fcoLess;
    case foLessEqual: return fcoLessEqual;
    case foGreater: return fcoGreater;
    case foGreaterEqual: return fcoGreaterEqual;
    case foLike: return item.Negated ? fcoNotLike : fcoLike;
    case foNotLike: return item.Negated ? fcoLike : fcoNotLike;
    case foContains: return fcoLike;
  }
  return fcoEqual;
}

TcxFilterCriteriaItem& TcxFilterCriteriaItemList::AddItem(const void* itemLink, TcxFilterOperatorKind op, bool negated,
                                                          TFilterValue value, std::string_view displayValue) {
  auto item = std::make_unique<TcxFilterCriteriaItem>();
  item->Parent = this;
  item->ItemLink = itemLink;
  item->Operator = op;
  item->Negated = negated;
  item->Value = std::move(value);
  item->DisplayValue = displayValue;
  Items.push_back(std::move(item));
  // The entry lives on the heap, so the reference stays valid while the list grows, until the
  // entry itself is removed.
  return *Items.back();
}

TcxFilterCriteriaItemList& TcxFilterCriteriaItemList::AddItemList(TcxFilterBoolOperatorKind boolOperator) {
  auto list = std::make_unique<TcxFilterCriteriaItemList>();
  list->Parent = this;
  list->BoolOperator = boolOperator;
  Items.push_back(std::move(list));
  return static_cast<TcxFilterCriteriaItemList&>(*Items.back());
}

namespace {

// Walks the lists in order, going into a nested list before looking at the entries after it. Lists
// themselves are never returned, so the result is a comparison entry.
TcxFilterCriteriaItem* Find(TcxFilterCriteriaItemList& list, const void* link) {
  for (auto& item : list.Items) {
    if (item->IsItemList()) {
      if (auto* found = Find(static_cast<TcxFilterCriteriaItemList&>(*item), link)) return found;
    } else if (item->ItemLink == link) {
      return item.get();
    }
  }
  return nullptr;
}

void Remove(TcxFilterCriteriaItemList& list, const void* link) {
  // The predicate prunes a nested list before deciding on it, so emptiness spreads upwards: a list
  // whose only child is a list emptied here goes too. A list that was already empty is also
  // removed. The root itself stays.
  std::erase_if(list.Items, [link](const std::unique_ptr<TcxFilterCriteriaItem>& item) {
    if (!item->IsItemList()) return item->ItemLink == link;
    auto& inner = static_cast<TcxFilterCriteriaItemList&>(*item);
    Remove(inner, link);
    return inner.Items.empty();
  });
}

// Fields are tab-separated; a tab, line break or backslash inside one is escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The backslash is doubled so that a real backslash followed by "t" is not read back as a tab.
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    // Any character other than t, n or r stands for itself, which also turns a doubled backslash
    // back into one.
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  // getline yields no field after a final tab. Without this an entry with an empty display text,
  // whose line ends in a tab, would have seven fields instead of eight and be refused on loading.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

constexpr std::string_view kHeader = "QuenorFilter 1";

// Writes each list before its children, and the children one depth deeper; the loader rebuilds the
// tree from this order and the depth numbers.
void Write(std::ostream& out, const TcxFilterCriteriaItemList& list, int depth, const std::vector<const void*>& links) {
  for (const auto& item : list.Items) {
    if (item->IsItemList()) {
      const auto& inner = static_cast<const TcxFilterCriteriaItemList&>(*item);
      out << "L\t" << depth << '\t' << (inner.BoolOperator == fboOr ? "or" : "and") << '\n';
      Write(out, inner, depth + 1, links);
      continue;
    }
    // Stays -1 for an entry whose link is not in the list; it loads back with a null link. If a
    // link occurs twice, the later index is written.
    int index = -1;
    for (std::size_t i = 0; i < links.size(); ++i)
      if (links[i] == item->ItemLink) index = static_cast<int>(i);
    // The flag before the value tells null (0) from an empty text (1), since both write an empty
    // value field.
    out << "I\t" << depth << '\t' << index << '\t' << int(item->Operator) << '\t' << (item->Negated ? 1 : 0) << '\t'
        << (item->Value ? 1 : 0) << '\t' << Escaped(item->Value.value_or("")) << '\t' << Escaped(item->DisplayValue)
        << '\n';
  }
}

}  // namespace

TcxFilterCriteriaItem* TcxFilterCriteria::FindItemByItemLink(const void* itemLink) { return Find(root_, itemLink); }

void TcxFilterCriteria::RemoveItemByItemLink(const void* itemLink) {
  Remove(root_, itemLink);
  // Announced even when no entry matched.
  Changed();
}

void TcxFilterCriteria::Clear() {
  root_.Items.clear();
  root_.BoolOperator = fboAnd;
  Changed();
}

namespace {

void CopyItems(TcxFilterCriteriaItemList& to, const TcxFilterCriteriaItemList& from) {
  for (const auto& item : from.Items) {
    if (item->IsItemList()) {
      const auto& inner = static_cast<const TcxFilterCriteriaItemList&>(*item);
      // Copied through AddItemList and AddItem, so the new entries get Parent pointers into the
      // new tree.
      CopyItems(to.AddItemList(inner.BoolOperator), inner);
    } else {
      to.AddItem(item->ItemLink, item->Operator, item->Negated, item->Value, item->DisplayValue);
    }
  }
}

}  // namespace

void TcxFilterCriteria::Assign(const TcxFilterCriteria& other) {
  // Assigning to itself would clear the entries before they could be copied.
  if (&other == this) return;
  root_.Items.clear();
  root_.BoolOperator = other.root_.BoolOperator;
  CopyItems(root_, other.root_);
  supportsLike_ = other.supportsLike_;
  Changed();
}

void TcxFilterCriteria::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, and the last one announces only if
  // something changed in between.
  if (updateCount_ > 0 && --updateCount_ == 0 && changed_) Changed();
}

void TcxFilterCriteria::Changed() {
  if (updateCount_ > 0) {
    changed_ = true;
    return;
  }
  // Reset before the call, so a change the handler makes within its own update is recorded afresh.
  changed_ = false;
  if (OnChanged) OnChanged();
}

void TcxFilterCriteria::SaveToFile(const std::string& fileName, const std::vector<const void*>& links) const {
  std::ostringstream out;
  // The root has no "L" line of its own, so its operator goes on the "R" line.
  out << kHeader << '\n' << "R\t" << (root_.BoolOperator == fboOr ? "or" : "and") << '\n';
  Write(out, root_, 0, links);
  if (!win::ReplaceFileContents(win::ToHostPath(fileName), out.str()))
    throw std::runtime_error("Cannot write filter file \"" + fileName + "\"");
}

void TcxFilterCriteria::LoadFromFile(const std::string& fileName, const std::vector<const void*>& links) {
  const std::runtime_error invalid("Invalid filter file \"" + fileName + "\"");
  std::ifstream in(fileName, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeader) throw invalid;
  // The file is read into a separate list, so an error part way through leaves the present
  // criteria untouched.
  TcxFilterCriteriaItemList loaded;
  // The open lists from the root down: levels[d] receives the entries of depth d.
  std::vector<TcxFilterCriteriaItemList*> levels{&loaded};
  auto number = [&](const std::string& text, int low, int high) {
    auto value = win::TryStrToInt(text);
    if (!value || *value < low || *value > high) throw invalid;
    return *value;
  };
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "R" && f.size() == 2) {
      loaded.BoolOperator = f[1] == "or" ? fboOr : fboAnd;
      continue;
    }
    if (f.size() < 3) throw invalid;
    // An entry may be at most one level deeper than the last list opened. After an "L" at depth 0,
    // depths 0 and 1 are accepted and 2 is refused; going back to 0 closes the inner list.
    const int depth = number(f[1], 0, static_cast<int>(levels.size()) - 1);
    levels.resize(static_cast<std::size_t>(depth) + 1);
    if (f[0] == "L" && f.size() == 3) {
      levels.push_back(&levels.back()->AddItemList(f[2] == "or" ? fboOr : fboAnd));
    } else if (f[0] == "I" && f.size() == 8) {
      // Bounds the index by the links given now, so a file saved with more columns is refused if
      // it uses one beyond them.
      const int link = number(f[2], -1, static_cast<int>(links.size()) - 1);
      const auto op = static_cast<TcxFilterOperatorKind>(number(f[3], 0, int(foIsNull)));
      TFilterValue value;
      if (number(f[5], 0, 1) == 1) value = Unescaped(f[6]);
      levels.back()->AddItem(link < 0 ? nullptr : links[static_cast<std::size_t>(link)], op, number(f[4], 0, 1) == 1,
                             std::move(value), Unescaped(f[7]));
    } else {
      throw invalid;
    }
  }
  root_.Items = std::move(loaded.Items);
  root_.BoolOperator = loaded.BoolOperator;
  // The top entries still point to the local list, which is about to be destroyed. Deeper entries
  // need no change, because their lists are heap objects that moved along with their owners.
  for (auto& item : root_.Items) item->Parent = &root_;
  Changed();
}

TFilterValue ConvertFilterValue(std::string_view text, TcxFilterValueType type) {
  switch (type) {
    case fvtString: return std::string(text);
    case fvtInteger:
      // Written anew from the number, while a float below keeps the text as typed.
      if (auto value = win::TryStrToInt64(text)) return std::to_string(*value);
      return std::nullopt;
    case fvtFloat:
      if (win::TryStrToFloat(text)) return std::string(text);
      return std::nullopt;
    case fvtDate: {
      unsigned y = 0, m = 0, d = 0;
      char dash1 = 0, dash2 = 0, extra = 0;
      std::istringstream in{std::string(text)};
      // Reading one more character must fail, so anything but white space after the day is
      // refused. "2024-3-5" passes and becomes "2024-03-05".
      if (in >> y >> dash1 >> m >> dash2 >> d && dash1 == '-' && dash2 == '-' && !(in >> extra) &&
          win::TryEncodeDate(y, m, d)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", y, m, d);
        return std::string(buffer);
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace vcl
