// The check that keeps product code off by-path file calls, run on a small source tree of its own: each call
// it must find is found, with its line (under another name for std::filesystem too), and nothing a comment, a
// text, a member, a reader or a descriptor's call holds is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"

namespace quenor::tools {
namespace {

namespace fs = std::filesystem;

// One line of the probe source and the name the check must report it under. The test writes the
// entries in order, so an entry's position also gives its line number.
struct CodeLine {
  const char* code;
  const char* call;  // what the check names it; nullptr: not a by-path call
};

// The order matters in places: the stdfs alias must stand before the line that uses it, and one
// comment opens in one entry and closes in the next. The last entry has a quote in a character and
// a digit separator; taking either for the start of a text would hide the unlink after them.
const CodeLine kLines[] = {
    {"std::ofstream out(path, std::ios::trunc);", "ofstream"},
    {"std::fstream io(path);", "fstream"},
    {"FILE* file = std::fopen(path, \"w\");", "fopen"},
    {"int fd = ::open(path, O_WRONLY | O_CREAT, 0600);", "open"},
    {"int at = openat(AT_FDCWD, path, O_RDONLY);", "AT_FDCWD"},
    {"renameat(folder, name, AT_FDCWD, path);", "AT_FDCWD"},
    {"::mkdir(path, 0700);", "mkdir"},
    {"if (unlink(path) != 0) return;", "unlink"},
    {"std::rename(from, to);", "rename"},
    {"std::remove(path);", "remove"},
    {"fs::remove_all(folder, ec);", "filesystem writer"},
    {"std::filesystem::create_directories(folder);", "filesystem writer"},
    {"execv(program, argv);", "execv"},
    {"posix_spawn(&pid, program, nullptr, nullptr, argv, environ);", "posix_spawn"},
    {"sqlite3_open_v2(file, &db, flags, nullptr);", "sqlite3_open_v2"},
    {"namespace stdfs = std::filesystem;", nullptr},
    {"stdfs::remove(path);", "filesystem writer"},
    {"fs::last_write_time(path, when);", "filesystem writer"},
    {"const auto when = fs::last_write_time(path, ec);", nullptr},
    {"using namespace std::filesystem;", "filesystem using"},
    {"using std::filesystem::path;", nullptr},
    {"setxattr(path, name, value, size, 0);", "setxattr"},
    {"futimesat(AT_FDCWD, path, times);", "AT_FDCWD"},
    {"#include <fstream>", nullptr},
    {"// std::ofstream out(path); ::rename(a, b);", nullptr},
    {"int kept = 0; /* unlink(path); */", nullptr},
    {"/* a comment that goes on:", nullptr},
    {"   fopen(path, \"w\"); */", nullptr},
    {"const char* text = \"fopen(path) unlink(x) \\\" std::ofstream\";", nullptr},
    {"const char* raw = R\"x(unlink(path) \" ::rename(a, b))x\";", nullptr},
    {"items.remove(x); list->remove(y); fs::path(p).remove_filename();", nullptr},
    {"v.erase(std::remove(v.begin(), v.end(), x), v.end());", nullptr},
    {"openat(folder, name, O_RDONLY | O_NOFOLLOW); mkdirat(folder, name, 0700);", nullptr},
    {"::chmod(win::OpenedPath(fd).c_str(), 0600);", nullptr},
    {"execveat(fd, \"\", argv, envp, AT_EMPTY_PATH);", nullptr},
    {"std::ifstream in(path); Reopen(path); OpenFile(path);", nullptr},
    {"char c = '\"'; int n = 1'000; unlink(path);", "unlink"},
};

// The tree and the list are written side by side under the test's own folder, so the list is no
// part of the tree that is checked.
class FileRoadCheckTest : public test::MachineRootTest {
 protected:
  void Write(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the script runs.
    std::ofstream(path) << text;
  }
  // Runs the project's real script on the small tree, so both the tree and the list must be
  // written first.
  test::TProgramRun Check() const {
    return test::RunProgram({"/bin/bash", std::string(QUENOR_SOURCE_DIR) + "/scripts/check-file-road.sh",
                             (Outside() / "tree").string(), (Outside() / "list").string()});
  }
};

// Compares sets, so the order of the report does not matter, but a call missed and a line wrongly
// named both fail.
TEST_F(FileRoadCheckTest, FindsEachByPathCallOutsideTheRoadAndTheListAndNothingElse) {
  std::string code;
  std::set<std::string> expected;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    code += std::string(kLines[i].code) + "\n";
    // Lines count from 1, so the first entry is expected as "engine/Probe.cpp:1: by-path call
    // (ofstream)".
    if (kLines[i].call)
      expected.insert("engine/Probe.cpp:" + std::to_string(i + 1) + ": by-path call (" + kLines[i].call + ")");
  }
  const fs::path tree = Outside() / "tree";
  Write(tree / "engine/Probe.cpp", code);
  // The road's own files, and a file and call the list names, pass; an entry the code no longer needs fails.
  Write(tree / "platform/core/files/Road.cpp", "void Road() { ::unlink(path); std::ofstream out(path); }\n");
  Write(tree / "runtime/Host.cpp", "void Host() { ::open(path, O_RDONLY); }\n");
  // Each entry gives a kind, a path, a call and a reason, with * for any call. Host.cpp calls open
  // but not unlink, so its second entry is the stale one.
  Write(Outside() / "list",
        "# the road and the exceptions\n"
        "road | platform/core/files/ | * | the file layer\n"
        "host | runtime/Host.cpp | open | a host device\n"
        "host | runtime/Host.cpp | unlink | no longer called\n");
  // A name of the test's own, added to the found set below when the script's message about that
  // entry appears.
  expected.insert("stale: runtime/Host.cpp (unlink)");

  const auto run = Check();
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  std::set<std::string> found;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);) {
    // Cut after the first closing bracket, so that anything the script prints beyond the call's
    // name plays no part.
    if (line.starts_with("engine/")) found.insert(line.substr(0, line.find(')') + 1));
    if (line.find("runtime/Host.cpp (unlink) is listed") != std::string::npos)
      found.insert("stale: runtime/Host.cpp (unlink)");
  }
  EXPECT_EQ(found, expected) << run.Output;
}

// The road entry matches no file in this tree, and still the check passes: unlike an unused
// exception, it is not reported as stale.
TEST_F(FileRoadCheckTest, ATreeOnTheRoadPasses) {
  Write(Outside() / "tree/engine/Fine.cpp", "void Fine() { win::DeleteFile(path); }\n");
  Write(Outside() / "list", "road | platform/core/files/ | * | the file layer\n");
  const auto run = Check();
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

}  // namespace
}  // namespace quenor::tools
