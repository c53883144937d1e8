/*
 * Runs console tools hidden, with a time limit, and decides from exit code or output text whether
 * they succeeded. The tool table, looked up by the program name in the command, sets the limit,
 * where the program is found and which stream explains a failure. Run builds the arguments, starts
 * the process with both streams going to temporary files, has AnalyzeOutput judge them, then
 * deletes them. The functions at the end build 7za commands with list files on top of this.
 */
#include "engine/installation/RunCmd64.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/process/CommandLine.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ProgramLookup.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/Trim.h"

namespace quenor::engine {

namespace {

// Where a tool's program is found: the system's search path, the installer's or product's own copy
// (else the search path), or only the Windows system folder, where Windows keeps its own tools.
enum class TToolLookup { SearchPath, OwnCopy, SystemFolder };

// MaxWait is in milliseconds. UsesStdErrOut makes a failure message quote the error stream instead
// of the standard output. An empty SuccessText means that no success line is looked for.
struct TToolRow {
  std::string_view Name;
  int MaxWait;
  bool UsesStdErrOut;
  std::string_view DisplayName;
  std::string_view SuccessText;
  TToolLookup Lookup;
};

// 7-Zip may pack large trees, yet a hung packer must not hold its caller for ever.
constexpr int k7zaMaxWait = 30 * 60 * 1000;
constexpr int kOtherMaxWait = 30000;

constexpr std::array<TToolRow, 6> kTools{{
    {"net", 10000, true, "NET", "The command completed successfully.", TToolLookup::SystemFolder},
    {"icacls", 10000, true, "ICACLS", "Successfully processed", TToolLookup::SystemFolder},
    {"7za", k7zaMaxWait, false, "7ZA", "Everything is Ok", TToolLookup::OwnCopy},
    {"xdelta", 30000, true, "XDELTA", "", TToolLookup::OwnCopy},
    {"appcmd", 20000, false, "APPCMD", "", TToolLookup::SystemFolder},
    {"gsec", 10000, false, "GSEC", "", TToolLookup::SystemFolder},
}};

// Compared without regard to case. The blank keeps a word from matching on its own: a line
// starting "Errors: 0" matches neither "Error " nor " Error", while "2 errors" does match "
// Error".
constexpr std::array<std::string_view, 5> kErrorTexts{"Error ", " Error", "Failed ", " Failed", "Not Supported"};

// Null for a program not in the table; each caller then falls back to its own default.
const TToolRow* FindTool(std::string_view Name) {
  for (const auto& row : kTools)
    if (win::SameText(row.Name, Name)) return &row;
  return nullptr;
}

// An empty Part is found in every text, so a caller with an optional text must test it for empty
// first.
bool ContainsText(std::string_view Text, std::string_view Part) {
  return win::AsciiLowerCase(Text).find(win::AsciiLowerCase(Part)) != std::string::npos;
}

std::string ProgramWord(std::string_view Command) {
  std::string word(Command.substr(0, Command.find(' ')));
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
  return word;
}

// A file that cannot be opened reads as empty. Sharing for writing lets it be read while another
// handle still writes to it.
std::string ReadWholeFile(std::string_view FileName) {
  auto file = win::CreateFile(FileName, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE,
                              win::OPEN_EXISTING);
  if (!file) return {};
  std::string text;
  char buffer[4096];
  std::uint64_t got = 0;
  while (file->Read(buffer, sizeof buffer, got) && got > 0) text.append(buffer, got);
  return text;
}

// A missing file leaves Lines as they were and is no error.
void LoadLines(std::string_view FileName, win::TStringList& Lines) {
  if (win::FileExists(FileName)) Lines.SetText(ReadWholeFile(FileName));
}

// TStrings.SaveToFile in UTF-8: a byte-order mark and CR LF after every line.
void SaveUtf8(const win::TStrings& Lines, std::string_view FileName) {
  auto file = win::CreateFile(FileName, win::GENERIC_WRITE, 0, win::CREATE_ALWAYS);
  std::string text = "\xEF\xBB\xBF" + Lines.Text();
  if (!file || !file->Write(text.data(), text.size()))
    throw rt::Exception(win::SysErrorMessage(win::GetLastError()) + "\r\n" + std::string(FileName));
}

// A program outside the machine root knows nothing of Windows paths: absolute ones among its
// arguments, also after an option that ends in "@" (a list file), are given in the host's form.
bool IsHostProgram(const std::string& Program) {
  auto found = win::FindProgram(Program);
  if (!found) return false;
  // With the root at /srv/m, /usr/bin/7za becomes ../../usr/bin/7za and counts as a host program,
  // while /srv/m/app/7za becomes app/7za and does not. An empty result means that no relative form
  // exists, so the program lies outside as well.
  auto relative = found->lexically_relative(win::MachineRoot::Get());
  return relative.empty() || *relative.begin() == "..";
}

// For "-x@C:\t\list.txt" the path starts at 3, after the "@", and the prefix "-x@" is kept before
// the converted path. In "a@b" the "@" belongs to a name, so the argument is tested as a whole.
std::string HostArgument(const std::string& Argument) {
  std::size_t pathStart = 0;
  auto at = Argument.find('@');
  if (at != std::string::npos && (at == 0 || Argument[0] == '-')) pathStart = at + 1;
  std::string_view path = std::string_view(Argument).substr(pathStart);
  if (!win::IsWindowsAbsolutePath(path)) return Argument;
  return Argument.substr(0, pathStart) + win::ToHostPath(path).string();
}

// An empty name is allowed and does nothing, so callers can clean up files they never came to
// create.
void DeleteIfExists(const std::string& FileName) {
  if (!FileName.empty() && win::FileExists(FileName)) win::DeleteFile(FileName);
}

}  // namespace

TRunCmd64::TRunCmd64(std::string_view aCommand, std::string_view aHomeDir, win::TStringList* aOutputLines,
                     std::uint32_t aPriorityClass)
    : Command(aCommand), HomeDir(aHomeDir), OutputLines(aOutputLines), PriorityClass(aPriorityClass) {}

// The key for the table: "net.exe use" gives "net". Without a blank or a dot, find returns npos
// and substr keeps the whole text.
std::string TRunCmd64::GetExeName() const {
  std::string name = rt::ExtractFileName(Command.substr(0, Command.find(' ')));
  return name.substr(0, name.find('.'));
}

int TRunCmd64::CmdMaxWait() const {
  const TToolRow* tool = FindTool(GetExeName());
  return tool ? tool->MaxWait : kOtherMaxWait;
}

bool TRunCmd64::CmdUsesStdErrOut() const {
  const TToolRow* tool = FindTool(GetExeName());
  return tool && tool->UsesStdErrOut;
}

std::string TRunCmd64::CmdDisplayName() const {
  const TToolRow* tool = FindTool(GetExeName());
  return tool ? std::string(tool->DisplayName) : GetExeName();
}

// Joined into one comma text, which AnalyzeOutput splits again. For gsec, "not found" counts as an
// error too.
std::string TRunCmd64::ErrorSignature() const {
  win::TStringList texts;
  for (auto text : kErrorTexts) texts.Add(text);
  if (win::SameText(GetExeName(), "gsec")) texts.Add("not found");
  return texts.CommaText();
}

std::string TRunCmd64::SuccessSignature() const {
  const TToolRow* tool = FindTool(GetExeName());
  return tool ? std::string(tool->SuccessText) : std::string();
}

// Empty unless the tool is an OwnCopy one and its file exists in one of the two folders, the
// application's being tried first. BuildCmdArguments then goes on with the program word of the
// command.
std::string TRunCmd64::GetCmdExePath(bool FullPath) const {
  const TToolRow* tool = FindTool(GetExeName());
  if (!tool || tool->Lookup != TToolLookup::OwnCopy) return {};
  std::string fileName = std::string(tool->Name) + ".exe";
  for (const std::string& folder : {rt::GetApplicationPath(), rt::GetSystemPath()}) {
    std::string path = rt::IncludeTrailingPathDelimiter(folder) + fileName;
    if (win::FileExists(path)) return FullPath ? path : fileName;
  }
  return {};
}

std::vector<std::string> TRunCmd64::BuildCmdArguments() const {
  std::string program = GetCmdExePath(true);
  if (!program.empty() && !win::FileExists(program))
    throw rt::Exception("Specified command path \"" + program + "\" does not exist!");
  const TToolRow* tool = FindTool(GetExeName());
  if (program.empty()) {
    program = ProgramWord(Command);
    // "net" becomes net.exe in the system folder, so a program of the same name elsewhere on the
    // search path is not picked up. A word that already has an extension gets no second one.
    if (tool && tool->Lookup == TToolLookup::SystemFolder)
      program = win::GetSystemDirectory() + "\\" + (rt::ExtractFileExt(program).empty() ? program + ".exe" : program);
  }
  std::vector<std::string> arguments{program};
  auto blank = Command.find(' ');
  if (blank != std::string::npos) {
    // Decided once from the final program, since it governs how paths in all the arguments are
    // written.
    bool hostProgram = IsHostProgram(program);
    for (auto& argument : win::SplitArguments(std::string_view(Command).substr(blank)))
      arguments.push_back(hostProgram ? HostArgument(argument) : argument);
  }
  return arguments;
}

// Throws when the process cannot be started or exceeds its time; Run catches both and passes the
// message to AnalyzeOutput.
std::uint32_t TRunCmd64::LaunchProcess(const std::vector<std::string>& Arguments, std::string_view aHomeDir,
                                       std::string_view StdOut, std::string_view StdErr) {
  win::ProcessOptions options;
  options.workFolder = aHomeDir;
  options.hidden = true;
  options.output = win::StreamTarget::File;
  options.outputFile = StdOut;
  options.errorOutput = win::StreamTarget::File;
  options.errorFile = StdErr;
  auto process = win::Process::Start(Arguments, options);
  if (!process) throw rt::Exception(win::SysErrorMessage(win::GetLastError()));
  int maxWait = CmdMaxWait();
  // A negative limit means waiting without end.
  if (process->Wait(maxWait < 0 ? win::INFINITE : static_cast<win::DWORD>(maxWait)) == win::WAIT_TIMEOUT) {
    process->Terminate(1);
    // Waits for the end of the killed process, because Run reads and deletes its output files
    // next.
    process->Wait();
    throw rt::Exception("Wait on the process timed out. ");
  }
  // An unknown exit code counts as 1, a failure for the tools judged by their code.
  return process->ExitCode().value_or(1);
}

// Returns quietly on success and throws on failure, with the tool's own output in the message.
// When the command did not run to its end, whatever it wrote so far is added to that error.
void TRunCmd64::AnalyzeOutput(std::string_view StdOut, std::string_view StdErr, bool CommandRanOk,
                              std::string_view CommandError, int CommandExitCode) {
  win::TStringList output;
  win::TStringList errors;
  if (!CommandRanOk) {
    try {
      LoadLines(StdOut, output);
      LoadLines(StdErr, errors);
    } catch (const std::exception&) {
      // The start failure is what gets reported.
    }
    throw rt::Exception(std::string(CommandError) + " StdErr=" + errors.Text() + ", StdOut=" + output.Text());
  }
  LoadLines(StdOut, output);
  LoadLines(StdErr, errors);

  bool usesStdErr = CmdUsesStdErrOut();
  std::string success = SuccessSignature();
  bool successFound = false;
  // For these tools a first error line that is not blank is enough to count as an error.
  bool errorsFound = usesStdErr && errors.Count() > 0 && !rt::Trim(errors[0]).empty();
  win::TStringList errorTexts;
  errorTexts.SetCommaText(ErrorSignature());
  std::string outputText = usesStdErr ? errors.Text() : std::string();
  for (int i = 0; i < output.Count(); ++i) {
    std::string line = output[i];
    if (!success.empty() && ContainsText(line, success)) successFound = true;
    // Progress lines carry file names, which may hold an error word: "Compressing Error log.txt"
    // must not fail the run.
    if (!usesStdErr && !win::StartsText("Extracting ", line) && !win::StartsText("Compressing ", line))
      for (int e = 0; e < errorTexts.Count(); ++e)
        if (ContainsText(line, errorTexts[e])) errorsFound = true;
    if (!usesStdErr && !line.empty() && !ContainsText(line, "copyright"))
      outputText += (outputText.empty() ? "" : "\r\n") + line;
  }

  std::string name = GetExeName();
  // Three ways to judge. These tools go by exit code alone; 7za must show its success text and no
  // error text; the others fail only on an error text without a success text. As appcmd and gsec
  // have no success text, an error text alone fails them.
  if (win::SameText(name, "net") || win::SameText(name, "icacls") || win::SameText(name, "xdelta")) {
    if (CommandExitCode != 0) throw rt::Exception("Exit Code : " + std::to_string(CommandExitCode) + "\r\n" + outputText);
  } else if (win::SameText(name, "7za")) {
    if (errorsFound || !successFound) throw rt::Exception(outputText);
  } else if (errorsFound && !successFound) {
    throw rt::Exception(outputText);
  }
}

// Failures derived from std::exception do not leave this method: they become false and a text in
// Error that starts with the command.
bool TRunCmd64::Run() {
  std::string stdOut;
  std::string stdErr;
  bool result = true;
  try {
    // Checked before the temporary names are made; on failure both stay empty and the deletion
    // below skips them.
    if (!HomeDir.empty() && !win::DirectoryExists(HomeDir))
      throw rt::Exception("Specified home path \"" + HomeDir + "\" does not exist!");
    stdOut = rt::NewTemporaryFileName();
    stdErr = rt::NewTemporaryFileName();
    std::vector<std::string> arguments = BuildCmdArguments();
    bool ran = true;
    std::string commandError;
    std::uint32_t exitCode = 0;
    try {
      exitCode = LaunchProcess(arguments, HomeDir, stdOut, stdErr);
    } catch (const std::exception& e) {
      // Kept rather than thrown on, so that AnalyzeOutput can add the output to the message.
      ran = false;
      commandError = e.what();
    }
    AnalyzeOutput(stdOut, stdErr, ran, commandError, static_cast<int>(exitCode));
  } catch (const std::exception& e) {
    Error = Command + " failed. " + e.what();
    result = false;
  }
  try {
    // Done before the files are deleted, and after a failed run as well, so the caller can still
    // see what the tool printed.
    if (OutputLines) LoadLines(stdOut, *OutputLines);
  } catch (const std::exception&) {
    // The run's own result stands; the output simply is not there.
  }
  DeleteIfExists(stdOut);
  DeleteIfExists(stdErr);
  return result;
}

// Error is copied out whether the run succeeded or not.
bool RunConsoleCommand(std::string_view Command, std::string_view HomeDir, std::string& Error,
                       std::uint32_t PriorityClass, win::TStringList* OutputLines) {
  TRunCmd64 run(Command, HomeDir, OutputLines, PriorityClass);
  bool result = run.Run();
  Error = run.Error;
  return result;
}

namespace {

// Runs a 7za command with a list file that is removed afterwards in every case.
bool Run7zaWithList(const std::string& ListFile, const std::string& CommandText, std::string_view WorkDir) {
  // The error text goes no further than here; callers get only true or false. ListFile may be
  // empty when the command uses no list.
  std::string error;
  bool result = false;
  try {
    result = RunConsoleCommand(CommandText, rt::ExcludeTrailingChar(WorkDir, '\\'), error, NORMAL_PRIORITY_CLASS,
                               nullptr);
  } catch (...) {
    DeleteIfExists(ListFile);
    throw;
  }
  DeleteIfExists(ListFile);
  return result;
}

// 7-Zip from the host reads the list itself: absolute Windows names in it are given in host form and
// relative ones with "/" separators.
win::TStringList ListForSevenZip(const win::TStrings& Names) {
  win::TStringList list;
  // Follows the choice BuildCmdArguments will make: with an own copy of 7za the names stay as they
  // are, and only a 7za found outside the machine root gets "docs/a.txt" for "docs\a.txt".
  bool hostProgram = TRunCmd64("7za", "", nullptr, 0).GetCmdExePath(true).empty() && IsHostProgram("7za");
  for (int i = 0; i < Names.Count(); ++i) {
    std::string name = Names[i];
    if (hostProgram && win::IsWindowsAbsolutePath(name))
      name = win::ToHostPath(name).string();
    else if (hostProgram)
      std::replace(name.begin(), name.end(), '\\', '/');
    list.Add(name);
  }
  return list;
}

}  // namespace

bool Run7zaAddFileList(std::string_view WorkDir, std::string_view ArchiveFile, const win::TStrings& FileList) {
  std::string listFile = rt::NewTemporaryFileName();
  SaveUtf8(ListForSevenZip(FileList), listFile);
  // -y answers 7-Zip's questions with yes, as nobody can answer a hidden process. The quotes keep
  // names with blanks in one piece.
  return Run7zaWithList(listFile, "7za a -bd -y \"" + std::string(ArchiveFile) + "\" @\"" + listFile + "\"", WorkDir);
}

// Packs everything below SourceDir: it is the work folder, so "*" with -r starts there. -tzip sets
// the format whatever the file's extension.
bool Run7zaZipDirectory(std::string_view SourceDir, std::string_view ZipFile, const win::TStrings* ExcludeList) {
  std::string excludeFile;
  std::string option;
  if (ExcludeList) {
    excludeFile = rt::NewTemporaryFileName();
    SaveUtf8(ListForSevenZip(*ExcludeList), excludeFile);
    // The closing blank separates the option from the archive name; without an exclude list the
    // option stays empty.
    option = "-x@\"" + excludeFile + "\" ";
  }
  return Run7zaWithList(excludeFile, "7za a -tzip -r " + option + "\"" + std::string(ZipFile) + "\" *", SourceDir);
}

}  // namespace quenor::engine
