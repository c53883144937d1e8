/*
 * Answers theme reads from entries parsed out of text lines, taken from a file or added singly by
 * a test. Both ways end in AddLine, which stores an entry either as a value or as a read that has
 * to fail, under a key of kind, key, state and attribute. The getters first ask whether the read
 * is posed to fail, then look up the text and convert it to the type asked for, so a badly written
 * value shows up at the read and not at loading.
 */
#include "tests/support/FakeUITheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace quenor::test {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Carriage returns are stripped as well, so files with Windows line ends parse the same.
std::string Trim(std::string_view text) {
  auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Used for stored entries only; a getter has to be given an empty state, not "-", to reach them.
std::string StateOf(const std::string& word) { return word == "-" ? std::string() : Lower(word); }

}  // namespace

std::filesystem::path ThemeDataFolder() { return std::filesystem::path(QUENOR_SOURCE_DIR) / "tests/data/theming"; }

rt::ComPtr<FakeUITheme> FakeUITheme::Load(const std::filesystem::path& file) {
  auto theme = rt::CreateInterfaced<FakeUITheme>();
  theme->ReadFile(file);
  return theme;
}

void FakeUITheme::ReadFile(const std::filesystem::path& file) {
  auto path = file.is_absolute() ? file : ThemeDataFolder() / file;
  std::ifstream in(path);
  if (!in) {
    // Marks the test as failed but does not stop it; Load still returns a theme, holding whatever
    // was read before.
    ADD_FAILURE() << "no test theme " << path;
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    auto text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    if (text.rfind("include ", 0) == 0) {
      // The included path is relative to the including file's folder. Its entries are taken in at
      // this point, so lines further down override them.
      ReadFile(path.parent_path() / Trim(text.substr(8)));
      continue;
    }
    AddLine(text);
  }
}

void FakeUITheme::AddLine(const std::string& line) {
  // Splits at the first " = ", so the value may contain further ones. "color Button.Body normal =
  // 3C3C3C" gives kind "color", key "button.body", state "normal", an empty attribute and the
  // value "3C3C3C".
  auto equals = line.find(" = ");
  std::string head = equals == std::string::npos ? line : line.substr(0, equals);
  std::string value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 3));
  std::istringstream words(head);
  std::string kind, key, state, attribute;
  words >> kind;
  // "fail" is only a prefix: the real kind follows, and the rest is parsed like a value line
  // except that no " = " is required.
  bool fail = kind == "fail";
  if (fail) words >> kind;
  if (kind == "name" || kind == "hrid") {
    std::string rest;
    words >> rest;
    (kind == "name" ? name_ : hrid_) = rest;
    return;
  }
  words >> key;
  if (kind != "common") words >> state;
  if (kind == "attr") words >> attribute;
  bool known = kind == "color" || kind == "common" || kind == "int" || kind == "bool" || kind == "attr";
  if (!known || key.empty() || (kind != "common" && state.empty()) || (kind == "attr" && attribute.empty()) ||
      (!fail && equals == std::string::npos)) {
    ADD_FAILURE() << "malformed theme line: " << line;
    return;
  }
  TKey entry{kind, Lower(key), StateOf(state), Lower(attribute)};
  // A repeated value replaces the earlier one, while a failure stays for the theme's lifetime and
  // wins over a value under the same key.
  if (fail) failing_.insert(entry);
  else values_[entry] = value;
}

// Counts hits and misses alike. Reads posed to fail return before they get here and so are not
// counted, nor are GetName and GetHRID. The pointer refers into the map and is used at once by the
// getters.
const std::string* FakeUITheme::Find(std::string_view kind, std::string_view key, std::string_view state,
                                     std::string_view attribute) {
  ++reads_;
  auto found = values_.find(TKey{std::string(kind), Lower(key), Lower(state), Lower(attribute)});
  return found == values_.end() ? nullptr : &found->second;
}

bool FakeUITheme::Fails(std::string_view kind, std::string_view key, std::string_view state,
                        std::string_view attribute) const {
  return failing_.count(TKey{std::string(kind), Lower(key), Lower(state), Lower(attribute)}) > 0;
}

rt::HRESULT FakeUITheme::GetHRID(std::string& hrid) {
  hrid = hrid_;
  return rt::S_OK;
}

rt::HRESULT FakeUITheme::GetName(std::string& name) {
  name = name_;
  return rt::S_OK;
}

namespace {
// Accepts the digits with or without the leading "$": "3C3C3C" and "$003C3C3C" both give
// 0x003C3C3C. Text that does not start as a hexadecimal number makes stoul throw.
std::uint32_t ParseColor(const std::string& text) {
  std::string digits = !text.empty() && text[0] == '$' ? text.substr(1) : text;
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}
}  // namespace

rt::HRESULT FakeUITheme::GetCommonColor(std::string_view key, std::uint32_t& color, std::int32_t& found) {
  if (Fails("common", key, {})) return rt::E_FAIL;
  auto* value = Find("common", key, {});
  // A hit is reported as -1 and a miss as 0, with S_OK in both cases; on a miss color keeps what
  // the caller put there. The other getters with a found result do the same.
  found = value ? -1 : 0;
  if (value) color = ParseColor(*value);
  return rt::S_OK;
}

rt::HRESULT FakeUITheme::GetColor(std::string_view key, std::string_view state, std::uint32_t& color,
                                  std::int32_t& found) {
  if (Fails("color", key, state)) return rt::E_FAIL;
  auto* value = Find("color", key, state);
  found = value ? -1 : 0;
  if (value) color = ParseColor(*value);
  return rt::S_OK;
}

rt::HRESULT FakeUITheme::GetInteger(std::string_view key, std::string_view state, std::int32_t& number,
                                    std::int32_t& found) {
  if (Fails("int", key, state)) return rt::E_FAIL;
  auto* value = Find("int", key, state);
  found = value ? -1 : 0;
  if (value) number = std::stoi(*value);
  return rt::S_OK;
}

rt::HRESULT FakeUITheme::GetBoolean(std::string_view key, std::string_view state, std::int32_t defaultValue,
                                    std::int32_t& result) {
  if (Fails("bool", key, state)) return rt::E_FAIL;
  auto* value = Find("bool", key, state);
  // There is no found flag here: a missing entry hands back the caller's default unchanged. A
  // stored "true" in any case gives -1, any other text 0.
  result = value ? (Lower(*value) == "true" ? -1 : 0) : defaultValue;
  return rt::S_OK;
}

rt::HRESULT FakeUITheme::GetAttribute(std::string_view key, std::string_view state, std::string_view attribute,
                                      std::string& text, std::int32_t& found) {
  // The attribute is part of the key, so one attribute can fail while others of the same key and
  // state still answer.
  if (Fails("attr", key, state, attribute)) return rt::E_FAIL;
  auto* value = Find("attr", key, state, attribute);
  found = value ? -1 : 0;
  if (value) text = *value;
  return rt::S_OK;
}

}  // namespace quenor::test
