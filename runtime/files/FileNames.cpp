#include "runtime/files/FileNames.h"

#include "runtime/files/PathText.h"

namespace rt {

namespace {

// Position after the last "\", "/" or ":", 0 when there is none. "/" counts too, so that a host path
// (a program run from outside the machine root) splits as well.
std::size_t NameStart(std::string_view fileName) {
  auto cut = fileName.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::size_t ExtensionStart(std::string_view fileName) {
  auto dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos || dot < NameStart(fileName)) return fileName.size();
  return dot;
}

}  // namespace

std::string ExtractFilePath(std::string_view fileName) { return std::string(fileName.substr(0, NameStart(fileName))); }

std::string ExtractFileName(std::string_view fileName) { return std::string(fileName.substr(NameStart(fileName))); }

std::string ExtractFileExt(std::string_view fileName) {
  return std::string(fileName.substr(ExtensionStart(fileName)));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
  return std::string(fileName.substr(0, ExtensionStart(fileName))) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) { return IncludeTrailingChar(path, '\\'); }

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  // A host path's folder ends with "/"; its root "/" stays.
  bool hostSeparator = path.size() > 1 && path.back() == '/';
  if (!path.empty() && (path.back() == '\\' || hostSeparator)) path.remove_suffix(1);
  return std::string(path);
}

}  // namespace rt
