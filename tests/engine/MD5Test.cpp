/*
 * Checks the MD5 code against the system's md5sum for files and against fixed digests for memory.
 * It also covers adding to a message after its digest was asked for, the byte order of wider
 * values, the error for a missing file and comparison of digests in either case.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/archives/MD5.h"
#include "platform/core/process/Process.h"
#include "platform/core/text/Text.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

class MD5Test : public quenor::test::MachineRootTest {};

// md5sum's digests of the files, upper-cased, in order; empty when it cannot run.
std::vector<std::string> Md5sum(const std::vector<std::string>& hostPaths) {
  // Passing all files to one process gives one output line per file, in argument order; the first
  // 32 characters of a line are the digest.
  std::vector<std::string> arguments{"md5sum"};
  arguments.insert(arguments.end(), hostPaths.begin(), hostPaths.end());
  auto process = win::Process::Start(arguments, {.output = win::StreamTarget::Capture});
  if (!process) return {};
  process->Wait();
  std::vector<std::string> digests;
  std::istringstream lines(process->Output());
  for (std::string line; std::getline(lines, line);) digests.push_back(win::AsciiUpperCase(line.substr(0, 32)));
  return digests;
}

TEST_F(MD5Test, FileDigestsEqualMd5sum) {
  // MD5 pads with one byte and an 8-byte length to 64-byte blocks: 55 bytes just fit one block (55
  // + 1 + 8), 56 need a second. The other sizes lie around 64 and 8192.
  const std::size_t sizes[] = {0, 1, 55, 56, 63, 64, 65, 8191, 8192, 8193, 100000};
  std::vector<std::string> files, hostPaths;
  for (std::size_t size : sizes) {
    std::string content;
    // The size shifts the pattern, so files differ from their first bytes on: the 55-byte file
    // starts with 55, the 56-byte one with 56.
    for (std::size_t i = 0; i < size; ++i) content += static_cast<char>((i * 7 + size) % 251);
    files.push_back("C:\\d\\" + std::to_string(size) + ".bin");
    WriteFile(files.back(), content);
    hostPaths.push_back(Host(files.back()).string());
  }
  std::vector<std::string> expected = Md5sum(hostPaths);
  if (expected.empty()) GTEST_SKIP() << "md5sum is not available";
  ASSERT_EQ(expected.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(FileMD5Hex(files[i]), expected[i]) << files[i];
}

TEST_F(MD5Test, MemoryValuesAndContinuedDigests) {
  struct Case {
    const char* text;
    const char* digest;
  } vectors[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "90DAD17FCFF9DC007EECF3757E79146E"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
  };
  for (const auto& test : vectors) {
    TMD5 md5;
    md5.Add(test.text);
    EXPECT_EQ(md5.DigestStr(), test.digest);
    EXPECT_EQ(md5.FullDigestStr(), test.digest);
  }

  TMD5 md5;
  md5.Add(std::uint8_t{'a'});
  EXPECT_EQ(md5.DigestStr(), "0CC175B9C0F1B6A831C399E269772661");
  EXPECT_EQ(md5.DigestStr(), "0CC175B9C0F1B6A831C399E269772661") << "asking twice changes nothing";
  md5.Add(std::vector<std::string>{"b", "c"});
  EXPECT_EQ(md5.DigestStr(), "90DAD17FCFF9DC007EECF3757E79146E") << "adding continues the message";
  // The digest's first bytes 90 01 50 98 read as a little-endian word give 0x98500190.
  EXPECT_EQ(md5.DigestLongWord()[0], 0x98500190u);
  md5.Reset();
  EXPECT_EQ(md5.DigestStr(), "D41D8CD98F00B204E9800998ECF8427E");

  // The three values give the bytes 61 00, 62 63 and 61 62 63 64. The explicit length 8 keeps the
  // zero byte from ending the expected text.
  TMD5 words, bytes;
  words.Add(u'a');
  words.Add(std::uint16_t{0x6362});
  words.Add(std::int32_t{0x64636261});
  bytes.Add(std::string_view("a\0bcabcd", 8));
  EXPECT_EQ(words.DigestStr(), bytes.DigestStr()) << "little-endian byte forms";
}

TEST_F(MD5Test, MissingFileAndDigestCase) {
  WriteFile("C:\\d\\present.zip", "");
  EXPECT_EQ(test::MessageOf([&] { FileMD5Hex("C:\\d\\missing.zip"); }),
            "Cannot open file C:\\d\\missing.zip\r\nThe system cannot find the file specified.");
  EXPECT_TRUE(SameMD5("900150983cd24fb0d6963f7d28e17f72", "90DAD17FCFF9DC007EECF3757E79146E"));
  // Just the last digit differs, so a comparison that stops early would fail here.
  EXPECT_FALSE(SameMD5("900150983cd24fb0d6963f7d28e17f72", "909A3ED58D18259457CFC1C430BC66DD"));
}

}  // namespace
}  // namespace quenor::engine
