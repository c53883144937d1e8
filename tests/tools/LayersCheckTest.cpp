// The check that keeps includes going down the layers, run on a small source tree and table of its own: each
// include that climbs or crosses a layer, reaches Qt outside the platform or leaves every folder is found with
// its line, and nothing that goes down (directly, through the layers beneath, or by a listed header) is; a table
// that puts a folder beneath itself, or lists what the code no longer uses, fails too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"

namespace quenor::tools {
namespace {

namespace fs = std::filesystem;

const char kTable[] =
    "# a small tree's layers\n"
    "layer | platform/core |\n"
    "layer | platform/app | platform/core\n"
    "layer | platform/vcl | platform/app\n"
    "qt | platform/vcl | windows\n"
    "layer | runtime | platform/core\n"
    "layer | engine | runtime\n"
    "header | engine | platform/app/EventLoop.h | queued calls\n"
    "layer | engine/product | engine\n"
    "layer | controls | platform/vcl runtime\n"
    "layer | theming | controls\n"
    "layer | wizard | engine/product controls\n";

struct IncludeCase {
  const char* file;     // the source the include stands in
  const char* include;  // its #include line
  bool flagged;         // whether the check names it
};

const IncludeCase kIncludes[] = {
    {"engine/Down.cpp", "#include \"runtime/Log.h\"", false},
    {"wizard/Far.cpp", "#include \"platform/core/Files.h\"", false},
    {"engine/Own.cpp", "#include \"engine/Engine.h\"", false},
    {"engine/Beside.cpp", "#include \"Engine.h\"", false},
    {"engine/Loop.cpp", "#include \"platform/app/EventLoop.h\"", false},
    {"engine/Vector.cpp", "#include <vector>", false},
    {"engine/Made.cpp", "#include \"generated/Resources.h\"", false},
    {"platform/vcl/Window.cpp", "#include <QWindow>", false},
    {"runtime/Up.cpp", "#include \"engine/Engine.h\"", true},
    {"runtime/Climb.cpp", "#include \"../engine/Engine.h\"", true},
    {"controls/Across.cpp", "#include \"theming/Skin.h\"", true},
    {"engine/product/NotPassedOn.cpp", "#include \"platform/app/EventLoop.h\"", true},
    {"engine/Timer.cpp", "#include \"platform/app/Timer.h\"", true},
    {"wizard/Qt.cpp", "#include <QString>", true},
    {"wizard/QtBrought.cpp", "#include \"platform/vcl/QtWindow.h\"", true},
    {"engine/TestOnly.cpp", "#include \"tests/support/Fake.h\"", true},
};

class LayersCheckTest : public test::MachineRootTest {
 protected:
  fs::path Tree() const { return Outside() / "tree"; }
  void Write(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The headers the cases include, so that each resolves as the compiler would find it.
  void WriteHeaders() const {
    for (const char* header : {"runtime/Log.h", "platform/core/Files.h", "engine/Engine.h", "platform/app/EventLoop.h",
                               "platform/app/Timer.h", "theming/Skin.h", "tests/support/Fake.h"})
      Write(Tree() / header, "#pragma once\n");
    Write(Tree() / "platform/vcl/QtWindow.h", "#pragma once\n#include <QWindow>\n");
  }
  test::TProgramRun Check(const std::string& table) const {
    Write(Outside() / "layers.txt", table);
    return test::RunProgram({"/bin/bash", std::string(QUENOR_SOURCE_DIR) + "/scripts/check-layers.sh",
                             Tree().string(), (Outside() / "layers.txt").string()});
  }
};

TEST_F(LayersCheckTest, FindsEachIncludeAgainstTheLayersAndNothingElse) {
  WriteHeaders();
  std::set<std::string> expected;
  for (const IncludeCase& entry : kIncludes) {
    Write(Tree() / entry.file, std::string("// a source\n") + entry.include + "\n");
    if (entry.flagged) expected.insert(std::string(entry.file) + ":2:");
  }
  const auto run = Check(kTable);
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  std::set<std::string> found;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);)
    if (const auto colon = line.find(":2:"); colon != std::string::npos) found.insert(line.substr(0, colon + 3));
  EXPECT_EQ(found, expected) << run.Output;
}

TEST_F(LayersCheckTest, ATreeThatKeepsItsLayersPasses) {
  WriteHeaders();
  Write(Tree() / "engine/Fine.cpp", "#include \"runtime/Log.h\"\n#include \"platform/app/EventLoop.h\"\n");
  Write(Tree() / "platform/vcl/Window.cpp", "#include <QWindow>\n");
  const auto run = Check(kTable);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// Each table fault, on a tree that otherwise passes: what the check must name.
TEST_F(LayersCheckTest, RefusesATableThatLetsIncludesGoUpOrListsWhatNoCodeUses) {
  WriteHeaders();
  Write(Tree() / "engine/Fine.cpp", "#include \"runtime/Log.h\"\n#include \"platform/app/EventLoop.h\"\n");
  Write(Tree() / "platform/vcl/Window.cpp", "#include <QWindow>\n");
  const struct {
    const char* added;
    const char* named;
  } faults[] = {
      {"layer | platform/core | engine\n", "stands beneath itself"},
      {"header | runtime | platform/app/Timer.h | no longer needed\n", "includes it nowhere"},
      {"qt | engine | no longer needed\n", "engine is let include Qt"},
      {"layer | portal | vault\n", "vault, which has no line of its own"},
  };
  for (const auto& fault : faults) {
    const auto run = Check(std::string(kTable) + fault.added);
    EXPECT_EQ(run.ExitCode, 1) << fault.added << run.Output;
    EXPECT_NE(run.Output.find(fault.named), std::string::npos) << fault.added << run.Output;
  }
  // A folder the table does not name fails until it is given its place.
  Write(Tree() / "vault/Client.cpp", "#include \"runtime/Log.h\"\n");
  const auto run = Check(kTable);
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_NE(run.Output.find("vault/Client.cpp: in no folder"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace quenor::tools
