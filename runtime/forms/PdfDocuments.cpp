/*
 * Finds the registered PDF viewer, works out whether it can be told a page, and starts it with the
 * matching arguments. FindPdfViewer reduces the registry's open command to the executable and its
 * remaining switches; OpenPDFAtPage splits that, picks the Acrobat, Foxit or plain argument form
 * and starts the process. Where the page cannot be passed and is not 1, the warning runs before
 * the document opens. Whether it is shown is stored under the forms key, so SetFormsRegistryKey
 * has to run first for the user's choice to be found.
 */
#include "runtime/forms/PdfDocuments.h"

#include <algorithm>
#include <cctype>

#include "platform/core/files/Files.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/HostBridges.h"
#include "runtime/host/MessageBoxes.h"

namespace rt {

std::function<bool(std::string_view warning, std::string_view website)> AcrobatWarningRoutine;

namespace {

using win::HKEY;
using win::HKEY_CLASSES_ROOT;
using win::HKEY_CURRENT_USER;
using win::HKEY_LOCAL_MACHINE;
using win::KEY_READ;

constexpr std::string_view kWarningValue = "EnableAcrobatVersionPopup";
constexpr std::string_view kAdobeWebsite = "http://www.adobe.com";

// A missing key and a missing value both give an empty text, which lets FindPdfViewer try one
// source after another. An empty name reads the key's default value.
std::string ReadDefault(HKEY root, std::string_view key, std::string_view name = {}) {
  win::TRegistry reg(KEY_READ);
  reg.SetRootKey(root);
  if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(name)) return {};
  return reg.ReadString(name);
}

bool KeyExists(HKEY root, std::string_view key) {
  win::TRegistry reg(KEY_READ);
  reg.SetRootKey(root);
  return reg.KeyExists(key);
}

// The search restarts at the beginning after each removal, so a match formed by a removal goes
// too: "%%11" less "%1" leaves "%1", then nothing. The text to remove must not be empty, or the
// loop would not end.
void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}

// The largest leading number of the reader's version sub-keys, 0 when none gives one.
int ReaderVersionFromKeys() {
  // The first key that opens decides, even when its sub-keys give 0.
  for (std::string_view key : {"Software\\Wow6432Node\\Adobe\\Acrobat Reader", "Software\\Adobe\\Acrobat Reader",
                               "Software\\Policies\\Adobe\\Acrobat Reader"}) {
    win::TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(key)) continue;
    int best = 0;
    for (const std::string& name : reg.GetKeyNames()) {
      int value = 0;
      // Reading stops at the first character that is not a digit: "11.0" gives 11, "DC" gives 0.
      // The bound on value allows six digits at most, so the int cannot overflow.
      for (std::size_t i = 0; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && value < 100000; ++i)
        value = value * 10 + (name[i] - '0');
      best = std::max(best, value);
    }
    return best;
  }
  return 0;
}

// OpenPDFAtPage compares the result with 6. Without a numbered sub-key the registered controls
// decide, and the closing 4 keeps the page arguments from a reader whose version is unknown.
int AcrobatVersion() {
  if (int version = ReaderVersionFromKeys(); version > 0) return version;
  if (KeyExists(HKEY_CLASSES_ROOT, "AcroPDF.PDF.1")) return 7;
  if (KeyExists(HKEY_CLASSES_ROOT, "PDF.PdfCtrl.1")) return 4;
  for (int n = 2; n <= 10; ++n)
    if (KeyExists(HKEY_CLASSES_ROOT, "PDF.PdfCtrl." + std::to_string(n))) return n;
  return 4;
}

// The viewer is started with an argument list: a quote or blank in a file name stays inside its argument.
bool StartViewer(const std::vector<std::string>& command, const std::vector<std::string>& arguments,
                 std::unique_ptr<win::Process>& viewer) {
  std::vector<std::string> all = command;
  all.insert(all.end(), arguments.begin(), arguments.end());
  viewer = win::Process::Start(all);
  return viewer != nullptr;
}

}  // namespace

TPdfViewer FindPdfViewer() {
  using win::HKEY_CLASSES_ROOT;
  using win::HKEY_CURRENT_USER;
  TPdfViewer viewer;
  viewer.progId = ReadDefault(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.PDF\\UserChoice",
                              "Progid");
  if (viewer.progId.empty()) viewer.progId = ReadDefault(HKEY_CLASSES_ROOT, ".PDF");
  if (!viewer.progId.empty()) viewer.command = ReadDefault(HKEY_CLASSES_ROOT, viewer.progId + "\\Shell\\Open\\Command");
  // This fallback leaves progId as it was found, perhaps empty, which is why OpenPDFAtPage also
  // looks at the executable's name.
  if (viewer.command.empty()) viewer.command = ReadDefault(HKEY_CLASSES_ROOT, "acrobat\\Shell\\Open\\Command");
  // The longer forms go first. Removing the bare "%1" earlier would leave an empty pair of quotes,
  // or a "--single-argument" with nothing after it.
  for (std::string_view placeholder : {"\"%1\"", "--single-argument %1", "%1", "/u"}) RemoveAll(viewer.command, placeholder);
  if (win::Trim(viewer.command).empty()) viewer.command.clear();
  return viewer;
}

bool OpenPDFAtPage(std::string_view file, int page) {
  std::unique_ptr<win::Process> viewer;
  return OpenPDFAtPage(file, page, viewer);
}

bool OpenPDFAtPage(std::string_view file, int page, std::unique_ptr<win::Process>& started) {
  std::string path(file);
  if (!win::FileExists(path)) {
    // Only the file name is kept here; the folder the caller gave is dropped.
    path = GetApplicationHelpPath() + ExtractFileName(file);
    if (!win::FileExists(path)) return false;
  }
  const TPdfViewer viewer = FindPdfViewer();
  if (viewer.command.empty()) {
    // The desktop's default application may still show the document, though not at the page.
    if (page != 1) TAcrobatReaderWarning::Run();
    if (win::ShellOpenDocument(path)) return true;
    ShowError("Acrobat Reader is not detected in the system.\r\nCannot open " + ExtractFileName(path) + " file.");
    return false;
  }
  const std::vector<std::string> command = win::SplitCommandLine(viewer.command);
  if (command.empty()) return false;
  const bool acrobat = win::SameText(viewer.progId, "acrobat") || win::SameText(viewer.progId, "AcroExch.Document") ||
                       win::AsciiUpperCase(ExtractFileName(command.front())).find("ACRORD") != std::string::npos;
  // Acrobat takes the options as one argument ahead of the file, for page 5
  // "pagemode=bookmarks&page=5"; Foxit below takes the file first and each option as its own
  // argument.
  if (acrobat && AcrobatVersion() >= 6)
    return StartViewer(command, {"/a", "pagemode=bookmarks&page=" + std::to_string(page), path}, started);
  if (win::SameText(viewer.progId, "FoxitReader.Document"))
    return StartViewer(command, {path, "/A", "pagemode=bookmarks", "page=" + std::to_string(page)}, started);
  // An Acrobat below 6 and any other viewer get the file alone. Page 1 needs no warning, since a
  // document normally opens there.
  if (page != 1) TAcrobatReaderWarning::Run();
  return StartViewer(command, {path}, started);
}

bool IsAcrobatWarningEnabled() {
  win::TRegistry reg(win::KEY_READ);
  if (!reg.OpenKeyReadOnly(GetFormsRegistryKey()) || !reg.ValueExists(kWarningValue)) return true;
  return reg.ReadBool(kWarningValue);
}

void DisableAcrobatWarning() {
  win::TRegistry reg;
  // The key is created when it is missing. If it cannot be opened, nothing is stored and the
  // warning appears again next time.
  if (reg.OpenKey(GetFormsRegistryKey(), true)) reg.WriteBool(kWarningValue, false);
}

std::string TAcrobatReaderWarning::WarningText() {
  // Without a host there is no name, and the sentence reads on without it.
  const std::string product = GetClientProductName();
  return "Some features of the " + (product.empty() ? std::string() : product + " ") +
         "documentation system use functionality unavailable in your version of Acrobat Reader. We recommend "
         "version 6.0 or higher.";
}

std::string TAcrobatReaderWarning::WebsiteText() {
  return "For the latest version check Adobe's website at " + std::string(kAdobeWebsite) + ".";
}

void TAcrobatReaderWarning::Run() {
  if (!IsAcrobatWarningEnabled()) return;
  bool dontShowAgain = false;
  // Only the routine can report the tick; after the plain box dontShowAgain stays false and the
  // warning remains enabled.
  if (AcrobatWarningRoutine)
    dontShowAgain = AcrobatWarningRoutine(WarningText(), WebsiteText());
  else
    ShowWarning(WarningText() + "\r\n\r\n" + WebsiteText(), "Warning");
  if (dontShowAgain) DisableAcrobatWarning();
}

}  // namespace rt
