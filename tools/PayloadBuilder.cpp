#include "tools/PayloadBuilder.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/process/Process.h"

namespace quenor::tools {

namespace {

void AppendFile(std::ofstream& out, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + file.string());
  out << in.rdbuf();
}

void Run7Zip(const fs::path& WorkFolder, std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(), "7za");
  win::ProcessOptions options;
  options.workFolder = WorkFolder.string();
  options.output = win::StreamTarget::Capture;
  options.errorOutput = win::StreamTarget::Output;
  auto process = win::Process::Start(Arguments, options);
  if (!process) throw std::runtime_error("Cannot start 7-Zip (7za or 7zz)");
  process->Wait();
  if (process->ExitCode() != 0u) throw std::runtime_error("7-Zip failed:\n" + process->Output());
}

bool HoldsPrograms(const fs::path& Folder) {
  for (const auto& entry : fs::recursive_directory_iterator(Folder))
    if (entry.is_regular_file() && entry.path().extension() == ".exe") return true;
  return false;
}

}  // namespace

void Make7zArchive(const fs::path& ContentFolder, const fs::path& Archive, TPayloadPacking Packing) {
  if (!fs::is_directory(ContentFolder)) throw std::runtime_error("No such folder: " + ContentFolder.string());
  // 7-Zip adds to an archive that exists already.
  fs::remove(Archive);
  const std::string archive = fs::absolute(Archive).string();
  // Programs are stored as they are, in a block of their own: compressed, the installer's copy of itself
  // took longer to unpack at every start than the rest of the payload together, and it is only copied.
  // The rest is deflated: it unpacks at every start, where LZMA took several times as long for the theme's
  // bitmaps, and it is small either way.
  std::vector<std::string> deflated{"a", "-t7z", "-m0=Deflate", "-bd", "-y", archive, ".", "-xr!*.exe"};
  if (Packing == TPayloadPacking::Fast) deflated.insert(deflated.begin() + 3, "-mx=1");
  Run7Zip(ContentFolder, deflated);
  if (HoldsPrograms(ContentFolder)) Run7Zip(ContentFolder, {"a", "-t7z", "-bd", "-y", "-mx=0", archive, "-ir!*.exe"});
}

void BuildPayloadExecutable(const fs::path& Executable, const fs::path& ContentFolder, const fs::path& Output,
                            TPayloadPacking Packing) {
  fs::path archive = Output;
  archive += ".payload.7z";
  Make7zArchive(ContentFolder, archive, Packing);
  {
    std::ofstream out(Output, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + Output.string());
    AppendFile(out, Executable);
    AppendFile(out, archive);
    if (!out.flush()) throw std::runtime_error("Cannot write " + Output.string());
  }
  fs::remove(archive);
  fs::permissions(Output, fs::status(Executable).permissions());
}

}  // namespace quenor::tools
