/*
 * Runs TZipFile against real archives: the tests write them with the class itself, with the
 * command-line zip tool or byte by byte, then read them back and compare contents, names, times
 * and exact error messages. Archive paths are given in Windows form, and Host turns such a path
 * into the host path that the tools and std::filesystem work on. Damage is made by editing bytes
 * at fixed offsets of a central directory record after finding its signature, so those tests
 * depend on the ZIP record layout. An archive being written has to be closed before its file is
 * read, which is why writers sit in their own block or call Close first.
 */
#include "engine/archives/ZipFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/core/text/DateTime.h"
#include "platform/core/files/Files.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using quenor::test::ExpectMessage;
using quenor::test::ReadHostFile;
using quenor::test::RunTool;
using quenor::test::WriteHostFile;

// 2022-06-07 08:09:10 UTC: an even second, as DOS times keep them.
constexpr std::uint64_t kFileTime = 132990401500000000;
// File times count units of 100 nanoseconds, 10000000 to the second, so three hours are
// 108000000000 units.
constexpr std::uint64_t kThreeHours = 3ull * 3600 * 10000000;

// Copies by length, so a std::string holding NUL bytes goes in whole; a plain literal ends at its
// first NUL.
TBytes Bytes(std::string_view text) { return TBytes(text.begin(), text.end()); }

class ZipFileTest : public quenor::test::MachineRootTest {
 protected:
  // Makes only the folder the archives go to. Tests that need C:\target, C:\elsewhere or the like
  // create them on their own, and some rely on a folder not being there yet.
  void SetUp() override {
    MachineRootTest::SetUp();
    fs::create_directories(Host("C:\\work"));
  }

  // An archive of ours with the given entries (name, content), deflated.
  void WriteArchive(const std::string& windowsPath, const std::vector<std::pair<std::string, std::string>>& entries,
                    bool utf8 = true) {
    TZipFile zip;
    zip.Open(windowsPath, TZipMode::zmWrite);
    // The switch has to come between Open and the first Add: TZipFile refuses it for an archive
    // opened for reading and for one that already has an entry.
    zip.SetUTF8Support(utf8);
    for (const auto& [name, content] : entries) zip.Add(Bytes(content), name);
    zip.Close();
  }

  // Six entries of which the third's record names another CRC-32.
  std::vector<std::pair<std::string, std::string>> WriteArchiveDamagingTheThird(const std::string& windowsPath) {
    // The contents returned are the undamaged ones, the third included, so callers can compare the
    // other five by index and must treat index 2 apart.
    std::vector<std::pair<std::string, std::string>> entries;
    // Sizes run from 11000 to 11005 bytes, so no two entries have equal contents and a read that
    // returns a neighbour's data fails the comparison.
    for (int i = 0; i < 6; ++i)
      entries.emplace_back("e" + std::to_string(i) + ".bin", quenor::test::RandomBytes(2000 + i, i) + std::string(9000, 'a'));
    WriteArchive(windowsPath, entries);
    std::string archive = ReadFile(windowsPath);
    std::size_t central = 0;
    // Searching from one past the last match moves on by one record each round, so the third match
    // is the record of e2.bin. The first search starts at offset 1, which loses nothing because a
    // local header, with another signature, stands at 0.
    for (int i = 0; i < 3; ++i) central = archive.find("PK\x01\x02", central + 1);
    // The CRC-32 is at offset 16 of a central record. Flipping one bit leaves the compressed data
    // intact, so the entry still inflates and only the checksum comparison can tell.
    archive[central + 16] ^= 1;
    WriteFile(windowsPath, archive);
    return entries;
  }
};

TEST_F(ZipFileTest, UnzipExtractsOurArchiveWithUtf8NamesAndSoDoWe) {
  // Half of the content hardly compresses and half shrinks to almost nothing, so a single entry
  // takes the deflater through both kinds of data.
  std::string big = quenor::test::RandomBytes(200000, 7) + std::string(200000, 'z');
  {
    TZipFile zip;
    zip.Open("C:\\work\\ours.zip", TZipMode::zmWrite);
    // The literal is split after \xBC because a hex escape takes in as many hex digits as follow,
    // and the "be" of the name would be read as part of it.
    zip.Add(Bytes("umlaut"), "dir/\xC3\xBC" "ber.txt");
    zip.Add(Bytes("kanji"), "\xE6\x97\xA5\xE6\x9C\xAC.txt");
    zip.Add(Bytes(""), "empty.txt");
    zip.Add(Bytes(big), "big.bin");
    zip.Add(Bytes("kept as is"), "stored.txt", TZipCompression::zcStored);
    zip.Close();
  }
  // The same archive goes through unzip first and our own extraction afterwards. An error made
  // alike in our writer and our reader would cancel out in the second check but not in the first.
  RunTool({"unzip", "-q", "-o", Host("C:\\work\\ours.zip").string(), "-d", Host("C:\\unzipped").string()});
  EXPECT_EQ(ReadHostFile(Host("C:\\unzipped") / "dir" / "\xC3\xBC" "ber.txt"), "umlaut");
  EXPECT_EQ(ReadHostFile(Host("C:\\unzipped") / "\xE6\x97\xA5\xE6\x9C\xAC.txt"), "kanji");
  EXPECT_EQ(ReadHostFile(Host("C:\\unzipped") / "big.bin"), big);
  EXPECT_EQ(ReadHostFile(Host("C:\\unzipped") / "stored.txt"), "kept as is");
  EXPECT_TRUE(fs::exists(Host("C:\\unzipped") / "empty.txt"));

  TZipFile::ExtractZipFile("C:\\work\\ours.zip", "C:\\ours");
  // The entry was added with a forward slash; extraction has to turn that into a folder level
  // below the target.
  EXPECT_EQ(ReadFile("C:\\ours\\dir\\\xC3\xBC" "ber.txt"), "umlaut");
  EXPECT_EQ(ReadFile("C:\\ours\\big.bin"), big);
  EXPECT_EQ(fs::file_size(Host("C:\\ours\\empty.txt")), 0u);
}

TEST_F(ZipFileTest, Cp437NamesTravelBothWays) {
  // Ours without UTF-8 support: code page 437 bytes, which unzip turns into its own Latin-1 name.
  WriteArchive("C:\\work\\cp437.zip", {{"\xC3\xBC" "ber.txt", "u"}}, false);
  // Looks at the raw archive bytes: code page 437 has the u umlaut at 0x81, so the two UTF-8 bytes
  // C3 BC must have become that single byte.
  EXPECT_NE(ReadFile("C:\\work\\cp437.zip").find("\x81" "ber.txt"), std::string::npos);
  RunTool({"unzip", "-q", "-o", Host("C:\\work\\cp437.zip").string(), "-d", Host("C:\\cp").string()});
  EXPECT_EQ(ReadHostFile(Host("C:\\cp") / "\xFC" "ber.txt"), "u");

  // Info-ZIP's zip stores the name's bytes as they are, without the UTF-8 flag.
  fs::path folder = Host("C:\\zipsrc");
  WriteHostFile(folder / "\x81" "ber.txt", "from zip");
  // The tool runs inside the folder so that the stored name is the bare file name without any
  // path.
  RunTool({"zip", "-q", Host("C:\\work\\byzip.zip").string(), "\x81" "ber.txt"}, folder);
  TZipFile zip;
  zip.Open("C:\\work\\byzip.zip", TZipMode::zmRead);
  EXPECT_FALSE(zip.UTF8Support());
  // The way back: without the UTF-8 flag the byte 0x81 is read as code page 437 and comes out as
  // the UTF-8 pair C3 BC.
  EXPECT_EQ(zip.GetFileName(0), "\xC3\xBC" "ber.txt");
  zip.ExtractAll("C:\\fromzip");
  EXPECT_EQ(ReadFile("C:\\fromzip\\\xC3\xBC" "ber.txt"), "from zip");
}

TEST_F(ZipFileTest, ZipArchivesExtractWithTheirFoldersNamesAndLocalTimes) {
  // In POSIX notation the sign is reversed, so QST-3 is three hours ahead of UTC. The zone stays
  // set until the test ends and so covers both the packing and the extraction; a zone equal to UTC
  // would hide a missing conversion.
  quenor::test::ScopedTimeZone zone("QST-3");
  fs::path folder = Host("C:\\zipsrc");
  WriteHostFile(folder / "Application" / "System" / "x.dll", quenor::test::RandomBytes(50000, 3));
  WriteHostFile(folder / "Application" / "readme.txt", "read me");
  quenor::test::SetHostFileTime(folder / "Application" / "readme.txt", kFileTime);
  RunTool({"zip", "-q", "-r", Host("C:\\work\\package.zip").string(), "Application"}, folder);

  TZipFile zip;
  zip.Open("C:\\work\\package.zip", TZipMode::zmRead);
  EXPECT_EQ(zip.IndexOf("application\\system\\X.DLL"), zip.IndexOf("Application\\System\\x.dll"));
  // Needed beside the comparison above it, which would also hold if both lookups failed and
  // returned -1.
  EXPECT_GE(zip.IndexOf("Application\\System\\x.dll"), 0);
  // Lookups ignore case but not the kind of slash: the names are kept with backslashes, although
  // zip stores forward ones.
  EXPECT_EQ(zip.IndexOf("Application/System/x.dll"), -1);
  int folderEntry = zip.IndexOf("Application\\System\\");
  // The index is used by the calls that follow, so the test stops here when the folder has no
  // entry of its own. The trailing backslash is part of a folder entry's name.
  ASSERT_GE(folderEntry, 0);
  // 0x10 is the directory bit of the DOS file attributes.
  EXPECT_TRUE(zip.GetFileInfo(folderEntry).ExternalAttributes & 0x10);

  // Extracting a folder entry makes just the folder; x.dll, which lies below it in the archive,
  // must not come along.
  zip.Extract(folderEntry, "C:\\onlyfolder", true);
  EXPECT_TRUE(fs::is_directory(Host("C:\\onlyfolder\\Application\\System")));
  EXPECT_TRUE(fs::is_empty(Host("C:\\onlyfolder\\Application\\System")));

  zip.ExtractAll("C:\\out");
  // RandomBytes gives the same bytes for the same arguments, so calling it again yields the
  // content that was packed.
  EXPECT_EQ(ReadFile("C:\\out\\Application\\System\\x.dll"), quenor::test::RandomBytes(50000, 3));
  EXPECT_EQ(quenor::test::HostFileTime(Host("C:\\out\\Application\\readme.txt")), kFileTime);
}

TEST_F(ZipFileTest, EntriesWithDataDescriptorsRead) {
  fs::path folder = Host("C:\\zipsrc");
  std::string big = quenor::test::RandomBytes(70000, 5) + std::string(70000, 'q');
  WriteHostFile(folder / "a.txt", "small");
  WriteHostFile(folder / "big.bin", big);
  // Written to a pipe, zip cannot go back to the local headers: sizes and CRCs follow the data.
  WriteHostFile(Host("C:\\work\\streamed.zip"), RunTool({"zip", "-q", "-", "a.txt", "big.bin"}, folder));

  TZipFile zip;
  zip.Open("C:\\work\\streamed.zip", TZipMode::zmRead);
  ASSERT_EQ(zip.FileCount(), 2);
  std::unique_ptr<TZipDataStream> stream;
  TZipHeader local;
  zip.Read(0, stream, local);
  // Makes sure that the archive really has its sizes behind the data. Were the flag clear, the
  // reads below would pass without touching the case this test is for.
  EXPECT_TRUE(local.Flag & ZipFlagDataDescriptor);
  TBytes bytes;
  zip.Read("big.bin", bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
  zip.ExtractAll("C:\\out");
  EXPECT_EQ(ReadFile("C:\\out\\a.txt"), "small");
  EXPECT_EQ(ReadFile("C:\\out\\big.bin"), big);
}

TEST_F(ZipFileTest, TheUtcMarkerKeepsTheExactTimeAndItsAbsenceMeansLocalTime) {
  quenor::test::ScopedTimeZone zone("QST-3");
  WriteFile("C:\\src\\file.txt", "timed");
  quenor::test::SetHostFileTime(Host("C:\\src\\file.txt"), kFileTime);
  {
    TZipFile zip;
    zip.Open("C:\\work\\times.zip", TZipMode::zmWrite);
    // One file is added twice, differing only in the last argument, which chooses between storing
    // UTC with a marker and storing local time without one.
    zip.Add("C:\\src\\file.txt", "utc.txt", TZipCompression::zcDeflate, true);
    zip.Add("C:\\src\\file.txt", "local.txt", TZipCompression::zcDeflate, false);
    zip.Close();
  }
  TZipFile zip;
  zip.Open("C:\\work\\times.zip", TZipMode::zmRead);
  TZipHeader utc = zip.GetFileInfo(zip.IndexOf("utc.txt"));
  TZipHeader local = zip.GetFileInfo(zip.IndexOf("local.txt"));
  // Little-endian fields: the id 0x9790, a data length of 1, and one data byte of value 1.
  EXPECT_EQ(utc.ExtraField, (TBytes{0x90, 0x97, 1, 0, 1}));
  EXPECT_EQ(win::DosDateTimeToFileTime(utc.ModifiedDateTime), kFileTime);
  // The stored time is 11:09:10, the local reading of 08:09:10 UTC. DosDateTimeToFileTime applies
  // no zone here, so the three hours show up in full.
  EXPECT_EQ(win::DosDateTimeToFileTime(local.ModifiedDateTime), kFileTime + kThreeHours);

  zip.ExtractAll("C:\\out");
  // Both files end with the same time: the marked one is taken as it stands, while the unmarked
  // one is converted back from local time.
  EXPECT_EQ(quenor::test::HostFileTime(Host("C:\\out\\utc.txt")), kFileTime);
  EXPECT_EQ(quenor::test::HostFileTime(Host("C:\\out\\local.txt")), kFileTime);
}

TEST_F(ZipFileTest, NamesThatLeaveTheTargetFolderAreRefusedByEveryExtraction) {
  // Covers climbing with either slash, climbing out after going down a level, rooted names, and
  // names with a drive, both with and without a backslash after the colon.
  for (const char* name : {"../evil.txt", "..\\evil.txt", "sub/../../evil.txt", "/evil.txt", "\\evil.txt",
                           "C:\\evil.txt", "C:evil.txt"}) {
    // A harmless entry comes first, so the refused name has index 1 and ExtractAll meets it only
    // after a good one.
    WriteArchive("C:\\work\\evil.zip", {{"fine.txt", "fine"}, {name, "evil"}});
    // Checks the two places such names lead to from C:\target\out: "../evil.txt" would land in
    // C:\target, and so would "sub/../../evil.txt", while "/evil.txt" would land in the root of
    // the drive.
    auto refused = [&](const std::function<void()>& extract) {
      EXPECT_THROW(extract(), EZipException) << name;
      EXPECT_FALSE(fs::exists(Host("C:\\evil.txt"))) << name;
      EXPECT_FALSE(fs::exists(Host("C:\\target\\evil.txt"))) << name;
    };
    refused([] { TZipFile::ExtractZipFile("C:\\work\\evil.zip", "C:\\target\\out"); });
    TZipFile zip;
    zip.Open("C:\\work\\evil.zip", TZipMode::zmRead);
    refused([&] { zip.ExtractAll("C:\\target\\out"); });
    refused([&] { zip.Extract(1, "C:\\target\\out", true); });
  }
}

TEST_F(ZipFileTest, TheFailuresCarryTheirMessages) {
  WriteArchive("C:\\work\\one.zip", {{"a.txt", "alpha"}});
  WriteFile("C:\\work\\empty.zip", "");
  WriteFile("C:\\work\\noend.zip", std::string(3000, 'x'));
  std::string archive = ReadFile("C:\\work\\one.zip");
  std::string badCentral = archive;
  // Spoils the record's signature but leaves the end record intact, so the directory is found and
  // then rejected.
  badCentral[archive.find("PK\x01\x02")] = 'Q';
  WriteFile("C:\\work\\badcentral.zip", badCentral);
  std::string badLocal = archive;
  // The first entry's local header begins the archive. Open reads only the central directory and
  // succeeds; the spoilt signature comes to light when the entry is read.
  badLocal[0] = 'Q';
  WriteFile("C:\\work\\badlocal.zip", badLocal);

  TZipFile zip;
  ExpectMessage([&] { zip.Open("C:\\work\\one.zip", TZipMode::zmClosed); }, "ZipError : Argument invalid");
  ExpectMessage([&] { zip.Open("C:\\work\\empty.zip", TZipMode::zmRead); }, "Error read from zip archive");
  ExpectMessage([&] { zip.Open("C:\\work\\noend.zip", TZipMode::zmRead); }, "Error read  zip archive");
  ExpectMessage([&] { zip.Open("C:\\work\\badcentral.zip", TZipMode::zmRead); }, "Error : corrupted header");
  // The failed calls to Open have left the object without an archive, so even plain queries are
  // refused.
  ExpectMessage([&] { zip.FileCount(); }, "Cannot open zip archive");
  ExpectMessage([&] { zip.GetFileName(0); }, "Cannot open zip archive");

  zip.Open("C:\\work\\badlocal.zip", TZipMode::zmRead);
  TBytes bytes;
  ExpectMessage([&] { zip.Read(0, bytes); }, "Invalid header");
  zip.Open("C:\\work\\one.zip", TZipMode::zmRead);
  ExpectMessage([&] { zip.Read(1, bytes); }, "File not found");
  ExpectMessage([&] { zip.Read(-1, bytes); }, "File not found");
  ExpectMessage([&] { zip.Read("missing.txt", bytes); }, "File not found");
  // Extract by name reports the -1 of the failed lookup as an index, unlike Read by name, which
  // says that the file was not found. The two wordings are separate and both are pinned here.
  ExpectMessage([&] { zip.Extract("missing.txt", "C:\\out"); }, "List index out of bounds (-1)");
  ExpectMessage([&] { zip.Add(Bytes("x"), "x.txt"); }, "Cannot write zip archive");
  ExpectMessage([&] { zip.SetFileComment(0, "c"); }, "Cannot write zip archive");
  ExpectMessage([&] { zip.SetUTF8Support(false); }, "Cannot write zip archive");

  zip.Open("C:\\work\\new.zip", TZipMode::zmWrite);
  ExpectMessage([&] { zip.Read(0, bytes); }, "Cannot read from zip archive");
  ExpectMessage([&] { zip.ExtractAll("C:\\out"); }, "Cannot read from zip archive");
  // A method number outside the supported ones. The refused call must leave no entry behind, since
  // the index 1 used at the end of this test counts on x.txt being entry 0.
  ExpectMessage([&] { zip.Add(Bytes("x"), "x.txt", static_cast<TZipCompression>(99)); }, "No supported in zip");
  zip.Add(Bytes("x"), "x.txt");
  ExpectMessage([&] { zip.SetUTF8Support(false); }, "Zip archive is not empty");
  TZipHeader marker;
  marker.CompressionMethod = 0;
  marker.FileName = "marked.txt";
  // The marker's id with a length of 2 where the marker has 1. Adding passes the field through
  // unchecked, and extraction is what objects to its size.
  marker.ExtraField = {0x90, 0x97, 2, 0, 1, 1};
  win::TBytesStream data(Bytes("m"));
  zip.Add(data, marker);
  zip.Close();
  zip.Open("C:\\work\\new.zip", TZipMode::zmRead);
  ExpectMessage([&] { zip.ExtractAsFileName(1, "C:\\out.txt"); }, "Wrong extra field parameter size");
}

TEST_F(ZipFileTest, DamagedEntryDataIsAnError) {
  std::string content = quenor::test::RandomBytes(5000, 9);
  {
    TZipFile zip;
    zip.Open("C:\\work\\stored.zip", TZipMode::zmWrite);
    zip.Add(Bytes(content), "s.bin", TZipCompression::zcStored);
    zip.Close();
  }
  std::string archive = ReadFile("C:\\work\\stored.zip");
  // A stored entry's bytes stand in the archive as they are, so the content can be searched for.
  // Changing byte 100 of it leaves sizes and headers correct and makes the CRC-32 the only thing
  // that disagrees.
  archive[archive.find(content) + 100] ^= 0x55;
  WriteFile("C:\\work\\flipped.zip", archive);
  TZipFile zip;
  zip.Open("C:\\work\\flipped.zip", TZipMode::zmRead);
  ExpectMessage([&] { zip.ExtractAll("C:\\out"); }, "Zip entry \"s.bin\" is damaged: its CRC-32 does not match");

  // A stored entry's two sizes are one.
  archive = ReadFile("C:\\work\\stored.zip");
  std::size_t central = archive.find("PK\x01\x02");
  // Offset 24 holds the uncompressed size, low byte first, so these bytes mean 0x000FFFFF, or
  // 1048575, against a compressed size of 5000. The explicit length of 4 keeps the final NUL;
  // without it three bytes would replace four and shift the rest of the record.
  archive.replace(central + 24, 4, std::string("\xFF\xFF\x0F\x00", 4));
  WriteFile("C:\\work\\long.zip", archive);
  zip.Open("C:\\work\\long.zip", TZipMode::zmRead);
  TBytes bytes;
  ExpectMessage([&] { zip.Read(0, bytes); }, "Zip entry \"s.bin\" is damaged: its sizes do not match");
  // Both sizes running past the end of the archive are a short entry.
  archive.replace(central + 20, 4, std::string("\xFF\xFF\x0F\x00", 4));
  WriteFile("C:\\work\\long.zip", archive);
  zip.Open("C:\\work\\long.zip", TZipMode::zmRead);
  ExpectMessage([&] { zip.Read(0, bytes); },
                "Zip entry \"s.bin\" is damaged: its data is shorter than its declared size");
}

TEST_F(ZipFileTest, ADeflatedEntryWhoseRecordDisagreesWithItsDataReadsAsTheStreamReadsIt) {
  const std::string content = quenor::test::RandomBytes(3000, 4) + std::string(20000, 'd');
  {
    TZipFile zip;
    zip.Open("C:\\work\\deflated.zip", TZipMode::zmWrite);
    zip.Add(Bytes(content), "d.bin");
    zip.Close();
  }
  const std::string archive = ReadFile("C:\\work\\deflated.zip");
  const std::size_t central = archive.find("PK\x01\x02");
  // offset: a field of the central record; delta: added to its 32-bit value.
  struct Case {
    const char* what;
    std::size_t offset;
    std::int32_t delta;
    // A compressed size that is too small does no harm because the deflate data marks its own end,
    // so the content still comes out complete.
    const char* message;  // null: the entry reads whole
  } cases[] = {
      {"CRC-32", 16, 1, "Zip entry \"d.bin\" is damaged: its CRC-32 does not match"},
      {"compressed size too small", 20, -10, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = archive;
    std::uint32_t value = 0;
    // Puts the field together from its highest byte down, as it is stored low byte first; the cast
    // keeps bytes above 0x7F from being sign-extended.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(changed[central + c.offset + i]);
    // A negative delta works through unsigned wrap-around: 4000 plus the converted -10 gives 3990.
    value += static_cast<std::uint32_t>(c.delta);
    for (int i = 0; i < 4; ++i) changed[central + c.offset + i] = static_cast<char>(value >> (8 * i));
    WriteFile("C:\\work\\changed.zip", changed);
    TZipFile zip;
    zip.Open("C:\\work\\changed.zip", TZipMode::zmRead);
    TBytes bytes;
    if (c.message) {
      ExpectMessage([&] { zip.Read(0, bytes); }, c.message);
      ExpectMessage([&] { zip.ExtractAll("C:\\out"); }, c.message);
      // The checksum is known only after the last byte, so this shows that a file failing at the
      // very end does not stay at its name.
      EXPECT_FALSE(fs::exists(Host("C:\\out\\d.bin")));
    } else {
      zip.Read(0, bytes);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
    }
  }
}

TEST_F(ZipFileTest, EntriesInflatedAheadReadAsTheArchiveHoldsThemInAnyOrder) {
  const auto entries = WriteArchiveDamagingTheThird("C:\\work\\ahead.zip");
  TZipFile zip;
  zip.Open("C:\\work\\ahead.zip", TZipMode::zmRead);
  zip.InflateAhead();
  // Past an entry, back to one passed over, the damaged one twice, and to the end.
  for (int index : {0, 3, 1, 2, 2, 5, 4}) {
    SCOPED_TRACE(index);
    TBytes bytes;
    if (index == 2) {
      ExpectMessage([&] { zip.Read(index, bytes); }, "Zip entry \"e2.bin\" is damaged: its CRC-32 does not match");
      continue;
    }
    zip.Read(index, bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), entries[static_cast<std::size_t>(index)].second);
  }
}

TEST_F(ZipFileTest, EntriesReadWholeAreWrittenElsewhereAsTheirExtractionWouldBe) {
  // The install worker reads entries whole and has other threads write them; a damaged entry is not read
  // whole, and its extraction words the fault.
  const auto entries = WriteArchiveDamagingTheThird("C:\\work\\whole.zip");
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead);
    TZipFile zip;
    zip.Open("C:\\work\\whole.zip", TZipMode::zmRead);
    if (ahead) zip.InflateAhead();
    for (int index = 0; index < 6; ++index) {
      SCOPED_TRACE(index);
      std::vector<std::uint8_t> data;
      if (index == 2) {
        // ReadWhole answers false for a damaged entry rather than throwing, so the caller has to
        // extract the entry to get the message.
        EXPECT_FALSE(zip.ReadWhole(index, data));
        ExpectMessage([&] { zip.ExtractAsFileName(index, "C:\\work\\e2.bin"); },
                      "Zip entry \"e2.bin\" is damaged: its CRC-32 does not match");
        continue;
      }
      ASSERT_TRUE(zip.ReadWhole(index, data));
      // Each file replaces the one before it, larger or smaller: what it tells of itself is the new file's.
      TZipFile::TMadeFile written, extracted;
      zip.WriteWhole(index, "C:\\work\\written.bin", data, &written);
      zip.ExtractAsFileName(index, "C:\\work\\extracted.bin", &extracted);
      EXPECT_EQ(ReadFile("C:\\work\\written.bin"), entries[static_cast<std::size_t>(index)].second);
      for (const auto& [made, name] : {std::pair{written, "C:\\work\\written.bin"}, {extracted, "C:\\work\\extracted.bin"}}) {
        win::FileIdentity byName;
        ASSERT_TRUE(win::GetFileIdentity(name, byName));
        // The identity handed out must be that of the file now standing at the name, not of one it
        // replaced.
        EXPECT_EQ(made.Identity, byName) << name;
        EXPECT_EQ(made.Size, entries[static_cast<std::size_t>(index)].second.size()) << name;
      }
      // WriteWhole gets only the bytes from the caller, yet it has to set the entry's time just as
      // extraction does.
      EXPECT_EQ(fs::last_write_time(Host("C:\\work\\written.bin")),
                fs::last_write_time(Host("C:\\work\\extracted.bin")));
    }
  }
}

// A maker told of its file learns of it once it is whole and before anything stands at its name; a damaged
// entry's file is never told of and leaves the file at the name as it was.
TEST_F(ZipFileTest, AFileToldOfFirstHasNoNameUntilItIsWhole) {
  const auto entries = WriteArchiveDamagingTheThird("C:\\work\\told.zip");
  TZipFile zip;
  zip.Open("C:\\work\\told.zip", TZipMode::zmRead);
  // Only the damaged entry has a file at its name beforehand. Names e0.bin and e1.bin are free, so
  // the callback should see nothing there.
  WriteFile("C:\\work\\e2.bin", "before");
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    const std::string name = "C:\\work\\e" + std::to_string(index) + ".bin";
    const auto existed = fs::symlink_status(Host(name));
    // Starts with a text the callback cannot produce here, so a callback that was not called is
    // told apart from one that found no file.
    std::string seenAtTheName = "not told";
    off_t toldSize = -1;
    TZipFile::TMadeFile made;
    // The new file has no name yet at this point, so its size can only be asked through the
    // descriptor. A size short of the full content would mean that the call came too early.
    made.OnWhole = [&](const win::FileIdentity&, int descriptor) {
      seenAtTheName = fs::exists(Host(name)) ? ReadFile(name) : "nothing";
      struct stat told {};
      if (::fstat(descriptor, &told) == 0) toldSize = told.st_size;
    };
    std::vector<std::uint8_t> data;
    if (index == 2) {
      ExpectMessage([&] { zip.ExtractAsFileName(index, name, &made); }, "Zip entry \"e2.bin\" is damaged: its CRC-32 does not match");
      EXPECT_EQ(ReadFile(name), "before");
      EXPECT_EQ(seenAtTheName, "not told");
      continue;
    }
    // Entry 0 takes the direct extraction and entry 1 the read-then-write path, so both are held
    // to the same promise. The order within the && matters: ReadWhole fills data before WriteWhole
    // uses it.
    ASSERT_TRUE(index == 0 ? zip.ExtractAsFileName(index, name, &made)
                           : zip.ReadWhole(index, data) && zip.WriteWhole(index, name, data, &made));
    win::FileIdentity byName;
    ASSERT_TRUE(win::GetFileIdentity(name, byName));
    EXPECT_EQ(made.Identity, byName);
    EXPECT_EQ(ReadFile(name), entries[static_cast<std::size_t>(index)].second);
    EXPECT_EQ(toldSize, static_cast<off_t>(entries[static_cast<std::size_t>(index)].second.size()));
    EXPECT_EQ(seenAtTheName, fs::exists(existed) ? "before" : "nothing");
  }
}

TEST_F(ZipFileTest, BuffersGivenBackCarryNothingIntoLaterEntries) {
  // The writers give each entry's buffer back for later ones: larger, smaller and equal sizes after each
  // other, and a buffer scribbled over before it comes back.
  std::vector<std::pair<std::string, std::string>> entries;
  // Sizes such as 20000 followed by 7 would expose a length kept from the earlier buffer, and 7
  // followed by 5000 one that was not enlarged. For 7 the content is 3 random bytes and 4 letters.
  for (std::size_t size : {20000, 7, 5000, 5000, 1, 9000, 4096, 4097, 30000, 3})
    entries.emplace_back("s" + std::to_string(entries.size()) + ".bin",
                         quenor::test::RandomBytes(size / 2, static_cast<std::uint32_t>(size)) + std::string(size - size / 2, 'q'));
  WriteArchive("C:\\work\\reused.zip", entries);
  TZipFile zip;
  zip.Open("C:\\work\\reused.zip", TZipMode::zmRead);
  zip.InflateAhead();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    SCOPED_TRACE(index);
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(zip.ReadWhole(static_cast<int>(index), data));
    EXPECT_EQ(std::string(data.begin(), data.end()), entries[index].second);
    // Overwrites the buffer only after the comparison. Any byte that a later entry failed to write
    // would then show up as 0xEE.
    std::fill(data.begin(), data.end(), std::uint8_t{0xEE});
    // The buffer belongs to the archive object from here on; the next round starts with a fresh
    // vector.
    zip.GiveBack(std::move(data));
  }
}

TEST_F(ZipFileTest, AnEntryYieldsExactlyItsDeclaredSize) {
  // Written to a pipe, zip puts the sizes after the data; the central record then declares other sizes.
  fs::path folder = Host("C:\\zipsrc");
  const std::string content(1500000, 'z');
  WriteHostFile(folder / "big.bin", content);
  const std::string streamed = RunTool({"zip", "-q", "-", "big.bin"}, folder);
  // Searches from the end, where the central directory lies, so the entry's data is not searched
  // first.
  const std::size_t central = streamed.rfind("PK\x01\x02");
  auto declared = [&](std::uint32_t size) {
    std::string archive = streamed;
    // Writes the uncompressed size low byte first, 1000 becoming E8 03 00 00. The sizes that
    // follow the data keep the true 1500000, and the edit is made on a copy, so each case starts
    // from the original.
    for (int i = 0; i < 4; ++i) archive[central + 24 + i] = static_cast<char>(size >> (8 * i));
    return archive;
  };
  struct Case {
    std::uint32_t size;
    const char* message;
  } cases[] = {
      {1000, "Zip entry \"big.bin\" is damaged: its data is longer than its declared size"},
      {2000000, "Zip entry \"big.bin\" is damaged: its data is shorter than its declared size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    WriteHostFile(Host("C:\\work\\declared.zip"), declared(c.size));
    TZipFile zip;
    zip.Open("C:\\work\\declared.zip", TZipMode::zmRead);
    // Confirms that the edited central record is the one in use, without which the messages below
    // would prove nothing about it.
    EXPECT_EQ(zip.GetFileInfo(0).UncompressedSize, c.size);
    TBytes bytes;
    ExpectMessage([&] { zip.Read(0, bytes); }, c.message);
    ExpectMessage([&] { zip.ExtractAll("C:\\out"); }, c.message);
    EXPECT_FALSE(fs::exists(Host("C:\\out\\big.bin")));
  }
}

TEST_F(ZipFileTest, LinksBelowTheTargetFolderAreNotWrittenThrough) {
  // The order decides how far each case gets: the folder link stops the first entry, while the
  // file link is met only after sub/evil.txt has been extracted.
  WriteArchive("C:\\work\\plain.zip", {{"sub/evil.txt", "evil"}, {"file.txt", "evil"}});
  fs::create_directories(Host("C:\\elsewhere"));
  fs::create_directories(Host("C:\\target"));
  struct Case {
    const char* link;
    const char* target;
    bool folder;
    const char* message;
  } cases[] = {
      {"C:\\target\\sub", "C:\\elsewhere", true,
       "Zip entry \"sub\\evil.txt\" is not extracted through the link \"C:\\target\\sub\""},
      {"C:\\target\\file.txt", "C:\\elsewhere\\file.txt", false,
       "Zip entry \"file.txt\" is not extracted through the link \"C:\\target\\file.txt\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    ASSERT_TRUE(win::CreateSymbolicLink(c.link, c.target, c.folder));
    ExpectMessage([] { TZipFile::ExtractZipFile("C:\\work\\plain.zip", "C:\\target"); }, c.message);
    // C:\elsewhere\file.txt does not exist, so the second link points at nothing, and writing
    // through it would create the file here.
    EXPECT_TRUE(fs::is_empty(Host("C:\\elsewhere")));
    // Removes the link itself and not what it points to. The target folder is then emptied because
    // an extraction may have written entries before it was refused.
    fs::remove(Host(c.link));
    fs::remove_all(Host("C:\\target"));
    fs::create_directories(Host("C:\\target"));
  }
  // The target folder itself may be reached through a link.
  fs::create_directories(Host("C:\\real"));
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\linked", "C:\\real", true));
  TZipFile::ExtractZipFile("C:\\work\\plain.zip", "C:\\linked");
  EXPECT_EQ(ReadFile("C:\\real\\sub\\evil.txt"), "evil");
}

TEST_F(ZipFileTest, ALinkMadeInAFolderAnEarlierEntryWentToIsNotWrittenThrough) {
  WriteArchive("C:\\work\\two.zip", {{"sub/ok.txt", "ok"}, {"sub/evil.txt", "evil"}});
  fs::create_directories(Host("C:\\elsewhere"));
  fs::create_directories(Host("C:\\target\\sub"));
  // The folder sub is a real one and takes ok.txt without complaint. The link sits at the second
  // name, so having accepted the folder once must not spare the next entry its own check.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\target\\sub\\evil.txt", "C:\\elsewhere\\evil.txt", false));
  ExpectMessage([] { TZipFile::ExtractZipFile("C:\\work\\two.zip", "C:\\target"); },
                "Zip entry \"sub\\evil.txt\" is not extracted through the link \"C:\\target\\sub\\evil.txt\"");
  EXPECT_EQ(ReadFile("C:\\target\\sub\\ok.txt"), "ok");
  EXPECT_TRUE(fs::is_empty(Host("C:\\elsewhere")));
}

TEST_F(ZipFileTest, CommentsRoundTripAndALongArchiveCommentIsFound) {
  // 65535 is the longest comment the 16-bit length field allows. The end record is 22 bytes
  // without it, so the search has to reach back 65557 bytes from the end of the file.
  std::string comment(65535, 'c');
  // Plants a near miss of the end record's signature, which ends in 0x06. Five characters replace
  // five, so the length stays at the limit.
  comment.replace(100, 5, "PK\x05\x07!");
  {
    TZipFile zip;
    zip.Open("C:\\work\\comment.zip", TZipMode::zmWrite);
    zip.Add(Bytes("a"), "a.txt");
    zip.SetFileComment(0, "entry \xC3\xA9t\xC3\xA9");
    zip.SetComment(comment);
    zip.Close();
  }
  EXPECT_TRUE(TZipFile::IsValid("C:\\work\\comment.zip"));
  TZipFile zip;
  zip.Open("C:\\work\\comment.zip", TZipMode::zmRead);
  EXPECT_EQ(zip.Comment(), comment);
  EXPECT_EQ(zip.GetFileComment(0), "entry \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(zip.GetFileName(0), "a.txt");
  // A file that does not exist is answered with false and not with an exception.
  EXPECT_FALSE(TZipFile::IsValid("C:\\work\\missing.zip"));
}

TEST_F(ZipFileTest, ReadWriteModeAppendsAfterTheEntriesAndKeepsTheirNames) {
  {
    TZipFile zip;
    zip.Open("C:\\work\\cp.zip", TZipMode::zmWrite);
    zip.SetUTF8Support(false);
    zip.Add(Bytes("one"), "dir/\xC3\xBC" "ber.txt");
    zip.Close();
  }
  {
    TZipFile zip;
    // Nothing sets the UTF-8 choice again here; the first entry's name must survive the rewriting
    // of the directory in its code page 437 form.
    zip.Open("C:\\work\\cp.zip", TZipMode::zmReadWrite);
    zip.Add(Bytes("two"), "second.txt");
    zip.Close();
  }
  RunTool({"unzip", "-q", "-o", Host("C:\\work\\cp.zip").string(), "-d", Host("C:\\u").string()});
  // unzip turns the code page 437 byte into 0xFC. Had the append stored the old name as UTF-8, the
  // file would have appeared under the bytes C3 BC instead.
  EXPECT_EQ(ReadHostFile(Host("C:\\u") / "dir" / "\xFC" "ber.txt"), "one");
  EXPECT_EQ(ReadHostFile(Host("C:\\u") / "second.txt"), "two");
}

TEST_F(ZipFileTest, ZipDirectoryContentsNamesFilesRelativeToTheFolder) {
  WriteFile("C:\\tree\\a.txt", "a");
  WriteFile("C:\\tree\\sub\\deep\\b.txt", "b");
  TZipFile::ZipDirectoryContents("C:\\work\\tree.zip", "C:\\tree");
  std::string listing = RunTool({"unzip", "-Z1", Host("C:\\work\\tree.zip").string()});
  // The listing follows the archive's order. It also shows that names use forward slashes and that
  // the folders sub and deep get no entries of their own.
  EXPECT_EQ(listing, "a.txt\nsub/deep/b.txt\n");
}

// A stream that claims more data than the format can hold, without holding it.
class HugeStream : public win::TStream {
 public:
  std::int64_t Read(void* buffer, std::int64_t count) override {
    // Hands out zeros without limit, even past Size, so what keeps a caller from reading on is the
    // size it was told.
    std::memset(buffer, 0, static_cast<std::size_t>(count));
    position_ += count;
    return count;
  }
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, win::TSeekOrigin origin) override {
    position_ = (origin == win::TSeekOrigin::soBeginning ? 0 : origin == win::TSeekOrigin::soCurrent ? position_ : Size()) + offset;
    return position_;
  }
  // 5 GiB is 5368709120, above the 4294967295 that a 32-bit size field can hold. The ll suffix
  // matters, because the shift would overflow an int.
  std::int64_t Size() override { return 5ll << 30; }

 private:
  std::int64_t position_ = 0;
};

// Central records of one-letter UTF-8 names.
std::string CentralDirectoryOf(std::size_t entries) {
  // The fixed part is 46 bytes: the flags at offset 8 are 0x0800, the UTF-8 bit, and the name
  // length at offset 28 is 1. With the name, a record takes 47 bytes. Strings with NUL bytes are
  // built with explicit lengths, or they would be cut short.
  std::string record("PK\x01\x02", 4);
  record += std::string(4, '\0') + std::string("\x00\x08", 2) + std::string(18, '\0');
  record += std::string("\x01\x00", 2);  // name length
  record += std::string(16, '\0') + "x";
  std::string central;
  central.reserve(record.size() * entries);
  for (std::size_t i = 0; i < entries; ++i) central += record;
  return central;
}

std::string EndRecordOf(std::uint16_t entries, std::uint32_t size, std::uint32_t offset) {
  std::string end("PK\x05\x06\0\0\0\0", 8);
  // The first value packs two 16-bit counts, entries on this disk and in total, so 65535 gives
  // 0xFFFFFFFF. The bytes are copied as they lie in memory, which matches the format on a
  // little-endian host. With the empty comment's length the record comes to 22 bytes.
  for (std::uint32_t value : {std::uint32_t(entries) | std::uint32_t(entries) << 16, size, offset})
    end += std::string(reinterpret_cast<const char*>(&value), 4);
  return end + std::string(2, '\0');
}

TEST_F(ZipFileTest, TheFormatsLimitsAreRefusedNotWrittenWrong) {
  TZipFile zip;
  win::TBytesStream target;
  zip.Open(target, TZipMode::zmWrite);
  HugeStream huge;
  ExpectMessage([&] { zip.Add(huge, "huge.bin", TZipCompression::zcStored); }, "Zip archive cannot hold more than 4 GiB");
  EXPECT_EQ(zip.FileCount(), 0);
  // The size has to be refused before anything reaches the target; a header written first would
  // leave a useless piece in the archive.
  EXPECT_EQ(target.Size(), 0);
  zip.Close();

  std::string central = CentralDirectoryOf(65535);
  // The directory starts at offset 0 with no entry data before it. That is enough, because opening
  // reads just the directory, here 65535 records of 47 bytes or 3080145 bytes.
  win::TBytesStream full(Bytes(central + EndRecordOf(65535, static_cast<std::uint32_t>(central.size()), 0)));
  zip.Open(full, TZipMode::zmReadWrite);
  EXPECT_EQ(zip.FileCount(), 65535);
  // The count fields are 16 bits wide, so one more entry would wrap to 0 and the archive would
  // look empty.
  ExpectMessage([&] { zip.Add(Bytes("x"), "one-too-many.txt"); }, "Zip archive cannot hold more than 65535 entries");
  zip.Close();

  // A 20-byte ZIP64 locator directly before an end record whose fields are at their maximum, which
  // is how the format says that the real values are kept elsewhere.
  std::string zip64 = std::string("PK\x06\x07", 4) + std::string(16, '\0') + EndRecordOf(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  win::TBytesStream large(Bytes(zip64));
  ExpectMessage([&] { zip.Open(large, TZipMode::zmRead); }, "Zip archive uses ZIP64 extensions, which are not supported");
}

}  // namespace
}  // namespace quenor::engine
