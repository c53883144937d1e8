#pragma once
// Where Quenor Studio goes on a machine by default, where the installer logs, and the destination page's
// refusal of a program folder that already holds files: of one that holds a user's "left-over.txt", with
// what it holds.
#include <string>

namespace quenor::wizard::test {

inline constexpr const char* kDefaultPrograms = "C:\\Program Files\\Quenor Studio";
inline constexpr const char* kDefaultDocuments = "C:\\Users\\Public\\Documents\\Quenor Studio";
inline constexpr const char* kInstallerLog = "C:\\Users\\Public\\Documents\\Quenor\\Logs\\QuenorInstaller.log";
inline constexpr const char* kNotEmpty =
    "Program files location is not empty. Modify the path to install this product.";
inline const std::string kNotEmptyLeftOver =
    std::string(kNotEmpty) + "\r\nIt holds left-over.txt: remove it, or choose another folder.";

}  // namespace quenor::wizard::test
