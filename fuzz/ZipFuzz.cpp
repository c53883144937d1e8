// The ZIP reader: every entry read into memory, then the whole archive extracted.
#include "engine/archives/ZipFile.h"
#include "fuzz/FuzzSupport.h"

// Feeds the same bytes to the ZIP reader twice: entry by entry from memory, then from a file
// through ExtractZipFile. An exception from Open ends the input before the extraction.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "archive.zip");
  const std::string out = fuzz::EmptyFolder("zip-out");
  return fuzz::Run([&] {
    win::TBytesStream stream(std::vector<std::uint8_t>(Data, Data + Size));
    engine::TZipFile zip;
    zip.Open(stream, engine::TZipMode::zmRead);
    for (int i = 0; i < zip.FileCount(); ++i) {
      zip.GetFileName(i);
      zip.GetFileComment(i);
      // Has its own Run, so an entry that throws does not keep the later ones from being read.
      fuzz::Run([&] {
        engine::TBytes bytes;
        zip.Read(i, bytes);
      });
    }
    zip.Close();
    engine::TZipFile::ExtractZipFile(input, out);
  });
}
