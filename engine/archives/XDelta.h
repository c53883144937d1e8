#pragma once
// Delta patches through the payload's delta library, bound at run time. A library with the file exports
// is handed the files' names and writes the result itself. With the buffer exports only, whole files are
// mapped into memory, handed to the encode or decode export, and the result is written out; a result
// that does not fit twice the larger input is tried once more in a 128 MiB buffer that the process
// keeps and that one call at a time may use, unless the first buffer was no smaller.
#include <memory>
#include <string_view>

#include "engine/xdelta/XDeltaMemory.h"
#include "platform/core/system/DynamicLibrary.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

// A failure that the delta library reported, with its code and text.
class EXDeltaException : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

using TXDeltaEncodeDecodeMemory = decltype(&xdelta_encode_memory);
using TXDeltaEncodeDecodeFile = decltype(&xdelta_encode_file);

class TXDelta {
 public:
  // Raises "Cannot load <path>" or "Cannot find encode/decode functions in <path>".
  explicit TXDelta(std::string_view XDeltaDllPath);

  // Writes to DeltaFile the patch that turns OldFile into NewFile.
  void Encode(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile);
  // Writes to NewFile what DeltaFile makes of OldFile.
  void Decode(std::string_view OldFile, std::string_view NewFile, std::string_view DeltaFile);

 private:
  void Apply(TXDeltaEncodeDecodeMemory Function, std::string_view Operation, int Flags, std::string_view Source,
             std::string_view Input, std::string_view Target);
  void ApplyFiles(TXDeltaEncodeDecodeFile Function, std::string_view Operation, int Flags, std::string_view Source,
                  std::string_view Input, std::string_view Target);

  std::unique_ptr<win::DynamicLibrary> FLibHandle;
  TXDeltaEncodeDecodeMemory FXDeltaEncodeMemory = nullptr;
  TXDeltaEncodeDecodeMemory FXDeltaDecodeMemory = nullptr;
  TXDeltaEncodeDecodeFile FXDeltaEncodeFile = nullptr;
  TXDeltaEncodeDecodeFile FXDeltaDecodeFile = nullptr;
};

}  // namespace quenor::engine
