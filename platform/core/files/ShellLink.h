#pragma once
// Shortcut files (".lnk") in the documented shell-link binary format, so Windows reads what we write and
// we read what Windows wrote: the target as a local base path, the working folder, arguments,
// description and icon as Unicode strings.
#include <string>
#include <string_view>

namespace win {

inline constexpr int SW_SHOWNORMAL = 1;

class ShellLink {
 public:
  void SetPath(std::string path) { path_ = std::move(path); }
  void SetWorkingDirectory(std::string folder) { workingDirectory_ = std::move(folder); }
  void SetArguments(std::string arguments) { arguments_ = std::move(arguments); }
  void SetDescription(std::string description) { description_ = std::move(description); }
  void SetIconLocation(std::string file, int index) {
    iconFile_ = std::move(file);
    iconIndex_ = index;
  }
  void SetShowCommand(int showCommand) { showCommand_ = showCommand; }

  const std::string& GetPath() const { return path_; }
  const std::string& GetWorkingDirectory() const { return workingDirectory_; }
  const std::string& GetArguments() const { return arguments_; }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetIconLocation(int& index) const {
    index = iconIndex_;
    return iconFile_;
  }
  int GetShowCommand() const { return showCommand_; }

  // False with the last error set; a file that is not a shell link gives ERROR_INVALID_DATA.
  bool Save(std::string_view windowsFile) const;
  bool Load(std::string_view windowsFile);

 private:
  std::string path_;
  std::string workingDirectory_;
  std::string arguments_;
  std::string description_;
  std::string iconFile_;
  int iconIndex_ = 0;
  int showCommand_ = SW_SHOWNORMAL;
};

}  // namespace win
