// The payload scan: the 7z start headers found in a file, the archive opened and extracted.
#include "engine/archives/Archive7zip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "payload.exe");
  const std::string out = fuzz::EmptyFolder("7z-out");
  return fuzz::Run([&] {
    std::uint64_t offset = 0;
    if (!engine::TSzArchive::FindArchiveOffset(input, 0, offset)) return;
    engine::TSzArchive archive;
    if (archive.OpenArchive(input, 0)) archive.ExtractAllFiles(out, nullptr, true);
    archive.CloseArchive();
  });
}
