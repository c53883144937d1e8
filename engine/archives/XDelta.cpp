#include "engine/archives/XDelta.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/FileView.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/ProgramLookup.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"
#include "runtime/text/Format.h"

namespace quenor::engine {

namespace {

constexpr int kEncodeFlags = 0x2400;
constexpr int kDecodeFlags = 0;
constexpr int kDoesNotFit = 28;
constexpr int kErrorMsgMaxSize = 2048;
constexpr std::uint64_t kSharedBufferSize = 0x8000000;

// A file's content as the library reads it: mapped, so that the library can hand the file itself to the
// program, or read into memory where it cannot be mapped.
struct LoadedFile {
  std::unique_ptr<win::FileView> View;
  std::unique_ptr<std::uint8_t[]> Copy;
  std::uint64_t Size = 0;
  const std::uint8_t* Data() const { return View ? View->Data() : Copy.get(); }
};

LoadedFile LoadFile(std::string_view FileName) {
  std::string name(FileName);
  auto file = win::CreateFile(FileName, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  if (!file) throw rt::Exception("Cannot open file: " + name);
  LoadedFile loaded;
  if (!file->GetSize(loaded.Size)) rt::RaiseLastOSError();
  if (loaded.Size == 0) throw rt::Exception("Empty files are not allowed: " + name);
  loaded.View = win::FileView::Map(*file);
  if (loaded.View) return loaded;
  loaded.Copy = std::make_unique_for_overwrite<std::uint8_t[]>(loaded.Size);
  std::uint64_t done = 0;
  while (done < loaded.Size) {
    std::uint64_t got = 0;
    if (!file->Read(loaded.Copy.get() + done, loaded.Size - done, got) || got == 0) break;
    done += got;
  }
  if (done != loaded.Size) throw rt::Exception("Cannot read file: " + name);
  return loaded;
}

// An input file's host path and size, refused as LoadFile refuses it.
struct InputFile {
  std::string Host;
  std::uint64_t Size = 0;
};

InputFile ExistingFile(std::string_view FileName) {
  std::string name(FileName);
  InputFile found{win::ToHostPath(FileName).string()};
  struct stat st {};
  if (found.Host.empty() || ::stat(found.Host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw rt::Exception("Cannot open file: " + name);
  if (st.st_size == 0) throw rt::Exception("Empty files are not allowed: " + name);
  found.Size = static_cast<std::uint64_t>(st.st_size);
  return found;
}

// The result replaces the target as a deletion would: never a folder or a read-only file.
void RefuseUnreplaceable(std::string_view FileName, const std::string& Host) {
  if (win::DWORD attributes = win::GetFileAttributes(Host);
      attributes != win::INVALID_FILE_ATTRIBUTES &&
      (attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_READONLY)))
    throw rt::Exception("Cannot delete file: " + std::string(FileName));
}

// Through a temporary of the writer's own, renamed over the target: a kill leaves the old file or the new
// one, and a temporary the recovery knows.
void WriteFile(std::string_view FileName, const std::uint8_t* Data, std::uint64_t Size) {
  const std::string target = win::ToHostPath(FileName).string();
  RefuseUnreplaceable(FileName, target);
  bool made = false;
  if (!win::ReplaceFileContents(target, std::string_view(reinterpret_cast<const char*>(Data), Size), &made))
    throw rt::Exception((made ? "Cannot write file: " : "Cannot create file: ") + std::string(FileName));
}

// Twice the larger input, without passing the 64-bit range.
std::uint64_t Capacity(std::uint64_t A, std::uint64_t B) {
  std::uint64_t larger = std::max(A, B);
  return larger > std::numeric_limits<std::uint64_t>::max() / 2 ? std::numeric_limits<std::uint64_t>::max()
                                                                 : larger * 2;
}

std::mutex& SharedBufferLock() {
  static std::mutex lock;
  return lock;
}

// Allocated at its first use and kept for the process; used only under SharedBufferLock.
std::uint8_t* SharedBuffer() {
  static std::unique_ptr<std::uint8_t[]> buffer;
  if (!buffer) buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kSharedBufferSize);
  return buffer.get();
}

}  // namespace

TXDelta::TXDelta(std::string_view XDeltaDllPath) {
  std::string path(XDeltaDllPath);
  FLibHandle = win::DynamicLibrary::Load(XDeltaDllPath);
  if (!FLibHandle) throw rt::Exception("Cannot load " + path);
  FXDeltaEncodeMemory = reinterpret_cast<TXDeltaEncodeDecodeMemory>(FLibHandle->Symbol("xdelta_encode_memory"));
  FXDeltaDecodeMemory = reinterpret_cast<TXDeltaEncodeDecodeMemory>(FLibHandle->Symbol("xdelta_decode_memory"));
  if (!FXDeltaEncodeMemory || !FXDeltaDecodeMemory)
    throw rt::Exception("Cannot find encode/decode functions in " + path);
  // Optional: a library without them is driven through the buffer exports.
  FXDeltaEncodeFile = reinterpret_cast<TXDeltaEncodeDecodeFile>(FLibHandle->Symbol("xdelta_encode_file"));
  FXDeltaDecodeFile = reinterpret_cast<TXDeltaEncodeDecodeFile>(FLibHandle->Symbol("xdelta_decode_file"));
  // The library's program comes from the host's program folders, the same ones every start here is held to.
  using TSetProgramFolders = void (*)(const char* const* Folders, int Count);
  if (auto set = reinterpret_cast<TSetProgramFolders>(FLibHandle->Symbol("xdelta_set_program_folders"))) {
    std::vector<std::string> folders;
    for (const auto& folder : win::HostProgramFolders) folders.push_back(folder.string());
    std::vector<const char*> names;
    for (const auto& folder : folders) names.push_back(folder.c_str());
    set(names.data(), static_cast<int>(names.size()));
  }
}

void TXDelta::Encode(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile) {
  if (FXDeltaEncodeFile)
    ApplyFiles(FXDeltaEncodeFile, "XDeltaEncodeMemory", kEncodeFlags, OldFile, NewFile, DeltaFile);
  else
    Apply(FXDeltaEncodeMemory, "XDeltaEncodeMemory", kEncodeFlags, OldFile, NewFile, DeltaFile);
}

void TXDelta::Decode(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile) {
  if (FXDeltaDecodeFile)
    ApplyFiles(FXDeltaDecodeFile, "XDeltaDecodeMemory", kDecodeFlags, OldFile, DeltaFile, NewFile);
  else
    Apply(FXDeltaDecodeMemory, "XDeltaDecodeMemory", kDecodeFlags, OldFile, DeltaFile, NewFile);
}

void TXDelta::ApplyFiles(TXDeltaEncodeDecodeFile Function, std::string_view Operation, int Flags,
                         std::string_view Source, std::string_view Input, std::string_view Target) {
  // The library opens the names itself: each is found on disk once, here.
  const InputFile source = ExistingFile(Source), input = ExistingFile(Input);
  const std::string host = win::ToHostPath(Target).string();
  RefuseUnreplaceable(Target, host);
  // The library writes by a path: it is handed the target's folder as the wall let it be opened, so that
  // whatever is swapped in on the way since leads it nowhere else.
  const win::PlaceBeneath place = win::OpenPlaceBeneath(host);
  if (!place) {
    if (errno == win::kLeadsOutErrno)
      throw rt::Exception(rt::WallRefusal(rt::ExcludeTrailingPathDelimiter(rt::ExtractFilePath(Target)),
                                          rt::kChangeFilesIn));
    throw rt::Exception("Cannot create file: " + std::string(Target) + ": " + std::strerror(errno));
  }
  const std::string target = win::OpenedPath(place.folder.Get()) + "/" + place.name;
  // What the buffers would hold at most: twice the larger input, or the shared buffer when that is larger.
  const std::uint64_t capacity = std::max(Capacity(source.Size, input.Size), kSharedBufferSize);
  char errorMsg[kErrorMsgMaxSize + 1] = {};
  int result = Function(input.Host.c_str(), source.Host.c_str(), target.c_str(), capacity, Flags, errorMsg,
                        kErrorMsgMaxSize);
  if (result != 0)
    throw EXDeltaException(rt::Format("%s failed with error code %d (%s)", {Operation, result, errorMsg}));
}

void TXDelta::Apply(TXDeltaEncodeDecodeMemory Function, std::string_view Operation, int Flags,
                    std::string_view Source, std::string_view Input, std::string_view Target) {
  LoadedFile source = LoadFile(Source);
  LoadedFile input = LoadFile(Input);
  // Each call has its own message buffer, so calls on several threads never share one.
  char errorMsg[kErrorMsgMaxSize + 1] = {};
  auto call = [&](std::uint8_t* output, std::uint64_t capacity, std::uint64_t& outputSize) {
    return Function(input.Data(), input.Size, source.Data(), source.Size, output, &outputSize, capacity,
                    Flags, errorMsg, kErrorMsgMaxSize);
  };
  auto fail = [&](int result) {
    throw EXDeltaException(rt::Format("%s failed with error code %d (%s)", {Operation, result, errorMsg}));
  };

  std::uint64_t capacity = Capacity(source.Size, input.Size);
  std::uint64_t outputSize = 0;
  int result;
  {
    auto output = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    result = call(output.get(), capacity, outputSize);
    if (result == 0) {
      WriteFile(Target, output.get(), outputSize);
      return;
    }
  }
  // The shared buffer is tried only when it could hold what did not fit: a failure that cannot change is
  // not made twice.
  if (result != kDoesNotFit || capacity >= kSharedBufferSize || outputSize > kSharedBufferSize) fail(result);

  std::lock_guard lock(SharedBufferLock());
  std::uint8_t* shared = SharedBuffer();
  std::memset(errorMsg, 0, sizeof errorMsg);
  result = call(shared, kSharedBufferSize, outputSize);
  if (result != 0) fail(result);
  WriteFile(Target, shared, outputSize);
}

}  // namespace quenor::engine
