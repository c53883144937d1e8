/*
 * Runs TSzArchive on real archives built with the 7za tool, which has to be installed, and covers
 * finding, listing and extracting them. SetUp packs three small files, and the tests then append
 * that archive to a program image, pad it, cut it, patch its names or damage its data. Host turns
 * a Windows path into the host file behind it, so test data is written on the host side while the
 * reader is mostly given Windows paths. Results are checked on either side.
 */
#include "engine/archives/Archive7zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/core/files/Files.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using quenor::test::AppendHostFile;
using quenor::test::ReadHostFile;
using quenor::test::WriteHostFile;

// 2021-03-04 05:06:08 UTC
constexpr std::uint64_t kEntryTime = 132592107680000000;

class Archive7zipTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    content_ = Host("C:\\content");
    WriteHostFile(content_ / "a.txt", "alpha");
    // The same size and seed give the same bytes again, so the tests can rebuild the expected
    // content without keeping a copy.
    WriteHostFile(content_ / "sub" / "b.bin", quenor::test::RandomBytes(100000, 1));
    WriteHostFile(content_ / "sub" / "ro.txt", "read only");
    for (const char* name : {"a.txt", "sub/b.bin", "sub/ro.txt"}) quenor::test::SetHostFileTime(content_ / name, kEntryTime);
    // The missing write permission is stored in the archive, and the extraction test expects it
    // back as the read-only attribute.
    chmod((content_ / "sub" / "ro.txt").c_str(), 0444);
    archive_ = Host("C:\\work\\payload.7z");
    quenor::test::Make7zArchive(content_, archive_);
  }

  // A program file (an ELF image) followed by the given parts, as the installer carries its payload.
  std::string MakeSetup(const std::vector<std::string>& parts) {
    std::string image = ReadHostFile("/bin/true");
    WriteHostFile(Host("C:\\work\\setup.exe"), image);
    for (const auto& part : parts) AppendHostFile(Host("C:\\work\\setup.exe"), part);
    // The parts start right after the image, so the first lies at imageSize_ and the second at
    // imageSize_ plus the length of the first.
    imageSize_ = image.size();
    return "C:\\work\\setup.exe";
  }

  // A set, because the order in which the tool stores the entries is not something the tests
  // should depend on.
  std::set<std::string> Names(const TArchive& archive) {
    std::set<std::string> names;
    for (int i = 0; i < archive.Files.Count(); ++i) names.insert(archive.Files[i].Name);
    return names;
  }

  fs::path content_;
  fs::path archive_;
  std::uint64_t imageSize_ = 0;
};

TEST_F(Archive7zipTest, FindsAnArchiveAppendedToAProgramAndExtractsItWithTimesAndAttributes) {
  std::string setup = MakeSetup({ReadHostFile(archive_)});
  std::uint64_t offset = 0;
  ASSERT_TRUE(TSzArchive::FindArchiveOffset(setup, 0, offset));
  EXPECT_EQ(offset, imageSize_);

  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive(setup, 0));
  // The folder is listed as an entry of its own, and names use backslashes although they were
  // packed on the host.
  EXPECT_EQ(Names(archive), (std::set<std::string>{"a.txt", "sub", "sub\\b.bin", "sub\\ro.txt"}));
  for (int i = 0; i < archive.Files.Count(); ++i) {
    const TArchiveFile& file = archive.Files[i];
    EXPECT_EQ(file.Index, static_cast<std::uint32_t>(i));
    EXPECT_EQ(file.IsDir, file.Name == "sub") << file.Name;
    // SetUp sets the time of the files but not of the folder, so the folder's time is left
    // unchecked.
    if (!file.IsDir) {
      EXPECT_EQ(file.Time, kEntryTime) << file.Name;
    }
  }

  ASSERT_TRUE(archive.ExtractFiles("*", "C:\\out", nullptr, true));
  EXPECT_EQ(ReadFile("C:\\out\\a.txt"), "alpha");
  EXPECT_EQ(ReadFile("C:\\out\\sub\\b.bin"), quenor::test::RandomBytes(100000, 1));
  EXPECT_EQ(ReadFile("C:\\out\\sub\\ro.txt"), "read only");
  EXPECT_EQ(quenor::test::HostFileTime(Host("C:\\out\\sub\\b.bin")), kEntryTime);
  EXPECT_TRUE(win::GetFileAttributes("C:\\out\\sub\\ro.txt") & win::FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(win::GetFileAttributes("C:\\out\\a.txt") & win::FILE_ATTRIBUTE_READONLY);
}

TEST_F(Archive7zipTest, APlainArchiveStartsAtOffsetZero) {
  // Starts at a value other than zero, so the check below proves that the offset was written.
  std::uint64_t offset = 99;
  ASSERT_TRUE(TSzArchive::FindArchiveOffset("C:\\work\\payload.7z", 0, offset));
  EXPECT_EQ(offset, 0u);
  TSzArchive archive;
  EXPECT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  // The three files and the entry for "sub".
  EXPECT_EQ(archive.Files.Count(), 4);
}

TEST_F(Archive7zipTest, IndexOneSelectsTheSecondArchive) {
  WriteHostFile(Host("C:\\other\\other.txt"), "second");
  quenor::test::Make7zArchive(Host("C:\\other"), Host("C:\\work\\other.7z"));
  std::string first = ReadHostFile(archive_);
  std::string setup = MakeSetup({first, ReadHostFile(Host("C:\\work\\other.7z"))});

  std::uint64_t offset = 0;
  ASSERT_TRUE(TSzArchive::FindArchiveOffset(setup, 1, offset));
  // Indexes count from zero in file order, so index 1 is the archive that begins where the first
  // one ends. Index 2 has nothing to point at and fails.
  EXPECT_EQ(offset, imageSize_ + first.size());
  EXPECT_FALSE(TSzArchive::FindArchiveOffset(setup, 2, offset));

  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive(setup, 1));
  EXPECT_EQ(Names(archive), (std::set<std::string>{"other.txt"}));
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  EXPECT_EQ(ReadFile("C:\\out\\other.txt"), "second");
}

TEST_F(Archive7zipTest, ASignatureWithoutAValidStartHeaderIsSkipped) {
  // The six signature bytes and 40 filler bytes make 46, enough for a complete 32-byte start
  // header whose checksum does not fit. It must not use up an index, so the real archive, 46 bytes
  // further on, is still number 0.
  std::string fake = std::string("7z\xBC\xAF\x27\x1C", 6) + std::string(40, '\x01');
  std::string setup = MakeSetup({fake, ReadHostFile(archive_)});
  std::uint64_t offset = 0;
  ASSERT_TRUE(TSzArchive::FindArchiveOffset(setup, 0, offset));
  EXPECT_EQ(offset, imageSize_ + fake.size());
  TSzArchive archive;
  EXPECT_TRUE(archive.OpenArchive(setup, 0));
}

// The file is read in 32 KiB blocks that overlap by 32 bytes; the search stops after the block that
// straddles 64 MiB, whose last examined position is 67,141,535.
TEST_F(Archive7zipTest, TheSearchSeesHeadersAcrossBlocksAndStopsAfterTheBlockPast64MiB) {
  struct Case {
    std::uint64_t offset;
    bool found;
  };
  // Blocks advance by 32,768 - 32 = 32,736 bytes. An archive at 32740 has a header that runs over
  // the end of the first block, so it is found at position 4 of the second. After 2,050 steps the
  // block starts at 67,108,800, still below 64 MiB, and its last examined position is 32,735 bytes
  // in, at 67,141,535. One byte further would need the next block, which is not read.
  for (Case c : {Case{32740, true}, Case{67141535, true}, Case{67141536, false}}) {
    fs::path file = Host("C:\\work\\padded.bin");
    // Emptied for each case, so that the archive appended in the previous round does not remain in
    // the padding.
    WriteHostFile(file, "");
    fs::resize_file(file, c.offset);  // sparse: cheap to write and to read back
    AppendHostFile(file, ReadHostFile(archive_));
    std::uint64_t offset = 0;
    EXPECT_EQ(TSzArchive::FindArchiveOffset("C:\\work\\padded.bin", 0, offset), c.found) << c.offset;
    if (c.found) {
      EXPECT_EQ(offset, c.offset);
    }
  }
}

TEST_F(Archive7zipTest, EntryNamesUpTo999CharactersOpen) {
  // The folders and their slashes take 804 characters, which leaves 195 or 196 for the file name.
  // Splitting the path this way keeps each part below the usual 255-byte limit of host file
  // systems.
  std::string folders = std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + std::string(200, 'c') + "/" +
                        std::string(200, 'd') + "/";
  for (std::size_t length : {999u, 1000u}) {
    fs::path folder = Host("C:\\long" + std::to_string(length));
    std::string name = folders + std::string(length - folders.size(), 'f');
    WriteHostFile(folder / name, "x");
    fs::path archive = Host("C:\\work\\long" + std::to_string(length) + ".7z");
    quenor::test::Make7zArchive(folder, archive);
    TSzArchive reader;
    EXPECT_EQ(reader.OpenArchive(archive.string(), 0), length == 999u) << length;
    // What was listed before the name that is too long stays listed.
    std::set<std::string> names = Names(reader);
    // The folder entries end in a, b, c or d, so this counts the long file name alone.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("fff"); }),
              length == 999u ? 1 : 0);
  }
}

TEST_F(Archive7zipTest, WithoutPathsEveryFileLandsInTheDestinationFolder) {
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\flat", nullptr, false));
  EXPECT_EQ(ReadFile("C:\\flat\\b.bin"), quenor::test::RandomBytes(100000, 1));
  EXPECT_EQ(ReadFile("C:\\flat\\ro.txt"), "read only");
  // The folder entry itself must not be created either when paths are dropped.
  EXPECT_FALSE(fs::exists(Host("C:\\flat\\sub")));
}

TEST_F(Archive7zipTest, ACallbackThatAnswersFalseStopsAfterTheFirstEntry) {
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  std::vector<std::pair<std::int64_t, std::int64_t>> calls;
  bool result = archive.ExtractAllFiles(
      "C:\\out",
      [&](std::int64_t pos, std::int64_t max) {
        calls.emplace_back(pos, max);
        return false;
      },
      true);
  EXPECT_FALSE(result);
  ASSERT_EQ(calls.size(), 1u);
  // Progress is reported after an entry and counts unpacked bytes, so the first position equals
  // that entry's size. The maximum is the sum of the three files, 5 + 100000 + 9 = 100014.
  EXPECT_EQ(calls[0].first, static_cast<std::int64_t>(archive.Files[0].Size));
  EXPECT_EQ(calls[0].second, static_cast<std::int64_t>(5 + 100000 + 9));
  // Just the first entry may exist, together with the folder it lies in: if "sub\b.bin" came
  // first, "sub" would be there too.
  for (int i = 0; i < archive.Files.Count(); ++i)
    EXPECT_EQ(fs::exists(Host("C:\\out\\" + archive.Files[i].Name)), i == 0 || archive.Files[0].Name.starts_with(archive.Files[i].Name + "\\"))
        << archive.Files[i].Name;
  // The walk that stopped leaves the archive fit for another.
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\again", nullptr, true));
  EXPECT_EQ(ReadFile("C:\\again\\sub\\b.bin"), quenor::test::RandomBytes(100000, 1));
  EXPECT_EQ(ReadFile("C:\\again\\sub\\ro.txt"), "read only");
}

TEST_F(Archive7zipTest, ExtractingAgainOutOfOrderRereadsTheArchive) {
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  // Going from last to first means that no call can carry on from where the previous one stopped
  // decoding.
  for (int i = archive.Files.Count() - 1; i >= 0; --i) ASSERT_TRUE(archive.Files[i].Extract("C:\\out", true));
  EXPECT_EQ(ReadFile("C:\\out\\sub\\b.bin"), quenor::test::RandomBytes(100000, 1));
  EXPECT_EQ(ReadFile("C:\\out\\a.txt"), "alpha");
}

TEST_F(Archive7zipTest, A7zArchiveCannotBeCreatedOrAddedTo) {
  TSzArchive archive;
  EXPECT_FALSE(archive.CreateArchive("C:\\work\\new.7z"));
  EXPECT_FALSE(archive.AddFile("a.txt", "C:\\content", true));
  EXPECT_FALSE(fs::exists(Host("C:\\work\\new.7z")));
}

TEST_F(Archive7zipTest, MissingOrDamagedFilesDoNotOpen) {
  TSzArchive archive;
  EXPECT_FALSE(archive.OpenArchive("C:\\work\\missing.7z", 0));
  // Long enough to span several search blocks, with no signature in them.
  WriteHostFile(Host("C:\\work\\plain.bin"), std::string(100000, 'x'));
  EXPECT_FALSE(archive.OpenArchive("C:\\work\\plain.bin", 0));
  std::string damaged = ReadHostFile(archive_);
  // The start header at the front stays intact, so the archive is still found and the failure
  // comes from reading its database.
  damaged.resize(damaged.size() - 20);  // the database at the end is cut short
  WriteHostFile(Host("C:\\work\\damaged.7z"), damaged);
  EXPECT_FALSE(archive.OpenArchive("C:\\work\\damaged.7z", 0));
  // A failed open leaves an empty list, and extracting by index then returns false instead of
  // reaching past its end.
  EXPECT_EQ(archive.Files.Count(), 0);
  EXPECT_FALSE(archive.ExtractFile(0, "C:\\out", true));
}

TEST_F(Archive7zipTest, EntriesThatClimbOutOrAreRootedAreRefused) {
  WriteHostFile(Host("C:\\evil\\xx\\evil.txt"), "evil");
  // Files around it, so that the walk reads ahead through it.
  WriteHostFile(Host("C:\\evil\\a.txt"), "a");
  WriteHostFile(Host("C:\\evil\\z.txt"), "z");
  // Both replacements are two characters long, like "xx", since the patch must not change the size
  // of the database.
  for (const auto& replacement : {std::u16string(u".."), std::u16string(u"/x")}) {
    fs::path archive = Host("C:\\work\\evil.7z");
    // The tool's "a" command adds to an archive that already exists, so the patched one from the
    // previous round has to go.
    fs::remove(archive);
    // With header compression off, the names stand in the file as plain UTF-16, where the patch
    // can find them.
    quenor::test::Make7zArchive(Host("C:\\evil"), archive, {"-mhc=off"});
    quenor::test::PatchEntryNames(archive, u"xx", replacement);

    TSzArchive reader;
    ASSERT_TRUE(reader.OpenArchive("C:\\work\\evil.7z", 0));
    // The patched name is listed as it is, with slashes turned into backslashes. Opening succeeds,
    // and the refusal comes at extraction.
    std::string climbing = replacement == u".." ? "..\\evil.txt" : "\\x\\evil.txt";
    ASSERT_TRUE(Names(reader).contains(climbing));
    EXPECT_FALSE(reader.ExtractAllFiles("C:\\target\\out", nullptr, true));
    // This is where "..\evil.txt" would land when resolved from C:\target\out; the next two checks
    // cover the rooted name, on the emulated drive and on the host itself.
    EXPECT_FALSE(fs::exists(Host("C:\\target\\evil.txt")));
    EXPECT_FALSE(fs::exists(Host("C:\\x\\evil.txt")));
    EXPECT_FALSE(fs::exists("/x/evil.txt"));
    // Without paths only the file-name part is used, which stays inside.
    EXPECT_TRUE(reader.ExtractFiles("*.txt", "C:\\target\\flat", nullptr, false));
    EXPECT_EQ(ReadFile("C:\\target\\flat\\evil.txt"), "evil");
    EXPECT_EQ(ReadFile("C:\\target\\flat\\z.txt"), "z");
  }
}

TEST_F(Archive7zipTest, ALinkBelowTheDestinationIsNotExtractedThrough) {
  fs::create_directories(Host("C:\\elsewhere"));
  fs::create_directories(Host("C:\\out"));
  // The link takes the place of the archive's own folder "sub", so writing "sub\b.bin" would end
  // up in C:\elsewhere.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\out\\sub", "C:\\elsewhere", true));
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  EXPECT_FALSE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  EXPECT_TRUE(fs::is_empty(Host("C:\\elsewhere")));
  // The destination itself may be reached through a link.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\linked", "C:\\elsewhere", true));
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\linked", nullptr, true));
  EXPECT_EQ(ReadFile("C:\\elsewhere\\sub\\ro.txt"), "read only");
}

TEST_F(Archive7zipTest, ManySmallFilesInSeveralFoldersAreWrittenWholeWithTheirTimes) {
  const fs::path many = Host("C:\\many");
  // Sizes run from 0 to 239 * 37 = 8843 bytes, so an empty file is included, and the seed differs
  // per file so that swapped contents are noticed.
  for (int i = 0; i < 240; ++i)
    WriteHostFile(many / ("dir" + std::to_string(i % 6)) / ("f" + std::to_string(i) + ".txt"),
                  quenor::test::RandomBytes(static_cast<std::size_t>(i * 37), static_cast<unsigned>(i)));
  for (const auto& entry : fs::recursive_directory_iterator(many))
    if (entry.is_regular_file()) quenor::test::SetHostFileTime(entry.path(), kEntryTime);
  quenor::test::Make7zArchive(many, Host("C:\\work\\many.7z"));
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\many.7z", 0));
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  for (int i = 0; i < 240; ++i) {
    const std::string name = "dir" + std::to_string(i % 6) + "\\f" + std::to_string(i) + ".txt";
    EXPECT_EQ(ReadFile("C:\\out\\" + name), quenor::test::RandomBytes(static_cast<std::size_t>(i * 37), static_cast<unsigned>(i)))
        << name;
    win::FileAttributeData data;
    ASSERT_TRUE(win::GetFileAttributesEx("C:\\out\\" + name, data));
    EXPECT_EQ(data.lastWriteTime, kEntryTime) << name;
  }
}

TEST_F(Archive7zipTest, AFileThatCannotBeWrittenFailsTheExtraction) {
  // A folder where an entry's file goes: its write fails, and so does the extraction.
  fs::create_directories(Host("C:\\out\\sub\\b.bin"));
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  EXPECT_FALSE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  // The folder in the way must survive; it is not replaced by the file.
  EXPECT_TRUE(fs::is_directory(Host("C:\\out\\sub\\b.bin")));
}

TEST_F(Archive7zipTest, AWriteThatFailsStopsTheWalkWithTheFileAndTheReason) {
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\payload.7z", 0));
  {
    // The limit lies between the small files and the 100000 bytes of b.bin, so that entry alone
    // fails, partway through its data. The inner scope lifts the limit again before the results
    // are checked.
    quenor::test::FileSizeLimit limit(50000);
    EXPECT_FALSE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  }
  // Checks the start of the message; the reason that follows comes from the system.
  EXPECT_TRUE(archive.WriteError().starts_with("Cannot write to file \"C:\\out\\sub\\b.bin\". "))
      << archive.WriteError();
  // Looked up by name, because the position of the entry depends on the order the tool chose.
  int failed = -1;
  for (int i = 0; i < archive.Files.Count(); ++i)
    if (archive.Files[i].Name == "sub\\b.bin") failed = i;
  ASSERT_GE(failed, 0);
  // Entries before it are written, it and those after it are not.
  for (int i = 0; i < archive.Files.Count(); ++i) {
    // Folders are left out, since one may exist merely as the parent of a file.
    if (!archive.Files[i].IsDir) {
      EXPECT_EQ(fs::exists(Host("C:\\out\\" + archive.Files[i].Name)), i < failed) << archive.Files[i].Name;
    }
  }
}

// Stored data, so that a byte changed in the archive reaches the file unless its CRC is checked.
TEST_F(Archive7zipTest, AnEntryWhoseDataDoesNotMatchItsCrcFailsAndIsNotLeft) {
  const fs::path stored = Host("C:\\stored");
  for (int i = 0; i < 4; ++i)
    WriteHostFile(stored / ("f" + std::to_string(i) + ".txt"), "entry number " + std::to_string(i));
  quenor::test::Make7zArchive(stored, Host("C:\\work\\stored.7z"), {"-m0=Copy"});
  // Covers damage in the first entry and in a middle one. With entry 2 damaged, f0 and f1 are
  // written while f2 and f3 are not; with entry 0 damaged, no file is left.
  for (int damaged : {0, 2}) {
    std::string bytes = ReadHostFile(Host("C:\\work\\stored.7z"));
    const std::size_t at = bytes.find("entry number " + std::to_string(damaged));
    ASSERT_NE(at, std::string::npos);
    // Swaps one letter for another, so sizes and offsets stay valid and the checksum is what gives
    // the damage away.
    bytes[at] = 'E';
    WriteHostFile(Host("C:\\work\\damaged.7z"), bytes);
    TSzArchive archive;
    ASSERT_TRUE(archive.OpenArchive("C:\\work\\damaged.7z", 0));
    const std::string out = "C:\\out" + std::to_string(damaged);
    EXPECT_FALSE(archive.ExtractAllFiles(out, nullptr, true)) << damaged;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(win::FileExists(out + "\\f" + std::to_string(i) + ".txt"), i < damaged) << damaged << i;
    // One entry alone is checked the same way.
    EXPECT_FALSE(archive.ExtractFiles("f" + std::to_string(damaged) + ".txt", "C:\\one", nullptr, true)) << damaged;
    EXPECT_FALSE(win::FileExists("C:\\one\\f" + std::to_string(damaged) + ".txt")) << damaged;
  }
}

// More than is ever decoded ahead of the writing, between small entries.
TEST_F(Archive7zipTest, AnEntryLargerThanWhatIsDecodedAheadIsWrittenWhole) {
  const fs::path mixed = Host("C:\\mixed");
  // The 5 additional bytes keep the size off a round block boundary, so a short last piece has to
  // be written as well.
  const std::string large = quenor::test::RandomBytes(17 * 1024 * 1024 + 5, 7);
  WriteHostFile(mixed / "a.txt", "before");
  WriteHostFile(mixed / "b.bin", large);
  WriteHostFile(mixed / "c.txt", "after");
  quenor::test::Make7zArchive(mixed, Host("C:\\work\\mixed.7z"), {"-m0=Copy"});
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\mixed.7z", 0));
  ASSERT_TRUE(archive.ExtractAllFiles("C:\\out", nullptr, true));
  EXPECT_EQ(ReadFile("C:\\out\\a.txt"), "before");
  // Compared with == inside EXPECT_TRUE, so that a mismatch does not print 17 MiB of binary data.
  EXPECT_TRUE(ReadFile("C:\\out\\b.bin") == large);
  EXPECT_EQ(ReadFile("C:\\out\\c.txt"), "after");
}

}  // namespace
}  // namespace quenor::engine
