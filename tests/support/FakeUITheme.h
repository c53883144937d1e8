#pragma once
// A UI theme read from a small text file of ours (tests/data/theming/*.theme). One entry a line, '#'
// starts a comment, "-" stands for the empty state:
//   name Dark                          the theme's name (chooses the layout generator)
//   hrid DarkTest                      its identifier
//   color Button.Body normal = 3C3C3C  a colour, hexadecimal, $00BBGGRR with an optional alpha byte on top
//   common Border = 808080             a common colour (no state)
//   int CheckBox - = 14                a number
//   bool ScrollBar.HotTrack - = true   a Boolean
//   attr Button - corner = 3           an attribute (the value runs to the line's end)
//   fail color Grid.Font normal        the read of that value fails with E_FAIL
//   include base.theme                 reads another file of the folder first
// Keys, states and attribute names match without regard to case, as a host's would.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "runtime/host/HostInterfaces.h"

namespace quenor::test {

// The folder of the test themes.
std::filesystem::path ThemeDataFolder();

class FakeUITheme : public rt::TInterfacedObject<rt::IUITheme> {
 public:
  // Reads the file (a name in ThemeDataFolder or a full path); a malformed line fails the test.
  static rt::ComPtr<FakeUITheme> Load(const std::filesystem::path& file);

  // Poses further values; the same syntax as a line of the file.
  void AddLine(const std::string& line);
  // How many reads reached the theme.
  int ReadCount() const { return reads_; }

  rt::HRESULT GetHRID(std::string& hrid) override;
  rt::HRESULT GetCommonColor(std::string_view key, std::uint32_t& color, std::int32_t& found) override;
  rt::HRESULT GetColor(std::string_view key, std::string_view state, std::uint32_t& color,
                       std::int32_t& found) override;
  rt::HRESULT GetInteger(std::string_view key, std::string_view state, std::int32_t& value,
                         std::int32_t& found) override;
  rt::HRESULT GetBoolean(std::string_view key, std::string_view state, std::int32_t defaultValue,
                         std::int32_t& value) override;
  rt::HRESULT GetAttribute(std::string_view key, std::string_view state, std::string_view attribute,
                           std::string& value, std::int32_t& found) override;
  rt::HRESULT GetName(std::string& name) override;

  FakeUITheme() = default;

 private:
  using TKey = std::tuple<std::string, std::string, std::string, std::string>;  // kind, key, state, attribute
  void ReadFile(const std::filesystem::path& file);
  const std::string* Find(std::string_view kind, std::string_view key, std::string_view state,
                          std::string_view attribute = {});
  bool Fails(std::string_view kind, std::string_view key, std::string_view state,
             std::string_view attribute = {}) const;

  std::string name_ = "Dark";
  std::string hrid_ = "FakeTheme";
  std::map<TKey, std::string> values_;
  std::set<TKey> failing_;
  int reads_ = 0;
};

}  // namespace quenor::test
