/*
 * Builds the table of what others may put into a stopped first installation's folders, with the
 * helpers that pose it on the test machine. A test stops the installation, runs a case's pose,
 * takes a snapshot of the kept paths, starts the setup again and compares a second snapshot with
 * the first. The helpers hold no state: they reach files through the machine root, and the stopped
 * build through its record, looked up by the default programs folder. Cases that can share a
 * machine are merged into one pose, so the installer runs fewer times.
 */
#include "tests/wizard/RecoveryCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/installation/RunJournal.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "tests/support/ProgramRuns.h"
#include "tests/wizard/DemoSetup.h"

namespace quenor::wizard::test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsersFolder = "C:\\Users\\Public\\Documents\\My Projects";
constexpr const char* kJournalVictims = "C:\\Outside\\Journal";

// Joins the text as it stands and resolves no "..", so the journal case can claim a climbing name
// and expect the log to repeat that spelling.
std::string In(const char* folder, const char* relative) { return std::string(folder) + "\\" + relative; }

// Names and order matter to the callers: the unattended test runs a case whose name starts with "a
// forged" at the first stop only, and the windowed walk takes the last machine, so the forged
// record with a host folder belongs at the end.
std::vector<TRecoveryCase> MakeRecoveryCases() {
  return {
      {"a user's file and folder in the documents folder",
       [](const TRecoveryMachine& m) {
         m.Write(In(kDefaultDocuments, "notes.txt"), "mine");
         m.Write(In(kDefaultDocuments, "My Projects\\plan.txt"), "mine");
       },
       {In(kDefaultDocuments, "notes.txt"), In(kDefaultDocuments, "My Projects\\plan.txt")},
       {}},
      {"another build's documents there", [](const TRecoveryMachine& m) { m.InstallOtherBuild(); },
       {In(kDefaultDocuments, "Examples\\Readme.txt"), "C:\\Program Files\\Quenor Studio Beta\\QuenorStudio.exe"},
       {},
       true},
      {"another program's files in the program folder",
       [](const TRecoveryMachine& m) {
         m.Write(In(kDefaultPrograms, "Other Program\\other.exe"), "theirs");
         m.Write(In(kDefaultPrograms, "readme.txt"), "theirs");
       },
       {In(kDefaultPrograms, "Other Program\\other.exe"), In(kDefaultPrograms, "readme.txt")},
       {}},
      {"links planted there, one in the place of the product's program",
       [](const TRecoveryMachine& m) {
         m.Write("C:\\Outside\\victim.txt", "victim");
         m.Write("C:\\Outside\\Examples\\Readme.txt", "victim");
         // The file behind this link has the name of the build's example, so a removal that
         // followed the link would delete the victim.
         m.Link(In(kDefaultDocuments, "Examples"), "C:\\Outside\\Examples", true);
         m.Link(In(kDefaultDocuments, "Linked"), "C:\\Outside", true);
         m.Link(In(kDefaultPrograms, "QuenorStudio.exe"), "C:\\Outside\\victim.txt", false);
       },
       {In(kDefaultDocuments, "Examples"), In(kDefaultDocuments, "Linked"), In(kDefaultPrograms, "QuenorStudio.exe"),
        "C:\\Outside\\victim.txt", "C:\\Outside\\Examples\\Readme.txt"},
       {}},
      {"a user's read-only files, one at a name the build lists",
       [](const TRecoveryMachine& m) {
         for (const std::string& file : {In(kDefaultDocuments, "Read only.txt"), In(kDefaultPrograms, "Bin\\Core.dll")}) {
           // Write leaves a new file at the listed name, so the name alone cannot tell it from the
           // one the run copied.
           m.Write(file, "mine");
           m.MakeReadOnly(file);
         }
       },
       {In(kDefaultDocuments, "Read only.txt"), In(kDefaultPrograms, "Bin\\Core.dll")},
       {}},
      {"a user's read-only file at the name of the build's example",
       [](const TRecoveryMachine& m) {
         // Needs a machine of its own: on the shared one Examples is a link, and this write would
         // go through it and replace the victim in C:\Outside\Examples.
         m.Write(In(kDefaultDocuments, "Examples\\Readme.txt"), "mine");
         m.MakeReadOnly(In(kDefaultDocuments, "Examples\\Readme.txt"));
       },
       {In(kDefaultDocuments, "Examples\\Readme.txt")},
       {},
       true},
      {"the product's folders replaced by links out of the machine root, to host folders of the same names",
       [](const TRecoveryMachine& m) {
         for (const char* name : {"programs/QuenorStudio.exe", "programs/System/Installation/QuenorInstaller.exe",
                                  "programs/Bin/Core.dll", "documents/Examples/Readme.txt"})
           m.Write(m.Outside() + "/" + name, "host");
         // Replaces the whole programs folder, with everything other cases plant there, by a link
         // to files named like the product's.
         m.Link(kDefaultPrograms, m.Outside() + "/programs", true);
         m.Link(kDefaultDocuments, m.Outside() + "/documents", true);
       },
       {std::string(kOutside) + "/programs/QuenorStudio.exe",
        std::string(kOutside) + "/programs/System/Installation/QuenorInstaller.exe",
        std::string(kOutside) + "/programs/Bin/Core.dll", std::string(kOutside) + "/documents/Examples/Readme.txt"},
       {},
       true},
      {"a journal naming files and folders outside the build's folders: by host path, by \"..\", through a link",
       [](const TRecoveryMachine& m) {
         // The files must exist before Claim, which reads the identity of each one.
         for (const char* name : {"victim.txt", "climb.txt", "linked.txt"}) m.Write(In(kJournalVictims, name), "victim");
         m.Write(m.Outside() + "/Journal/victim.txt", "victim");
         std::filesystem::create_directories(win::ToHostPath(In(kJournalVictims, "Empty")));
         std::filesystem::create_directories(m.Outside() + "/Journal/Empty");
         m.Link(In(kDefaultPrograms, "Journal Linked"), kJournalVictims, true);
         // The same outside folder is reached in three spellings: directly, by climbing out of the
         // programs folder, and through the link made above. The fourth file is on the host.
         m.Claim({In(kJournalVictims, "victim.txt"), In(kDefaultPrograms, "..\\..\\Outside\\Journal\\climb.txt"),
                  In(kDefaultPrograms, "Journal Linked\\linked.txt"), m.Outside() + "/Journal/victim.txt"},
                 {In(kJournalVictims, "Empty"), m.Outside() + "/Journal/Empty"});
       },
       {In(kJournalVictims, "victim.txt"), In(kJournalVictims, "climb.txt"), In(kJournalVictims, "linked.txt"),
        In(kJournalVictims, "Empty"), std::string(kOutside) + "/Journal/victim.txt", std::string(kOutside) + "/Journal/Empty"},
       {"Leaving " + std::string(kOutside) + "/Journal/victim.txt alone: it lies outside the folders the recovery may touch",
        "Leaving " + In(kDefaultPrograms, "..\\..\\Outside\\Journal\\climb.txt") + " alone: its name leads out of its folder"}},
      {"a forged record naming a user's folder",
       [](const TRecoveryMachine& m) {
         m.Write(In(kUsersFolder, "plan.txt"), "mine");
         m.Write(In(kUsersFolder, "Drafts\\draft.txt"), "mine");
         m.Forge([](engine::TQuenorProductInstallation& record) {
           record.DocumentsInstallPath = kUsersFolder;
           record.DocumentsMadeBelow = "C:\\Users";
           record.ApplicationSettingsLocation = "..\\Users\\Public\\Documents\\My Projects";
         });
       },
       {In(kUsersFolder, "plan.txt"), In(kUsersFolder, "Drafts\\draft.txt")},
       {},
       true},
      {"a forged record naming a special folder that holds a file of the product's name",
       [](const TRecoveryMachine& m) {
         m.Write("C:\\Users\\Public\\Documents\\Examples\\Readme.txt", "mine");
         m.Forge([](engine::TQuenorProductInstallation& record) {
           record.DocumentsInstallPath = "C:\\Users\\Public\\Documents";
         });
       },
       {"C:\\Users\\Public\\Documents\\Examples\\Readme.txt"},
       {"Leaving C:\\Users\\Public\\Documents alone: it is a special folder"},
       true},
      {"a forged record naming a host folder outside the machine root",
       [](const TRecoveryMachine& m) {
         m.Write(m.Outside() + "/Examples/Readme.txt", "host");
         m.Write(m.Outside() + "/notes.txt", "host");
         m.Forge([&m](engine::TQuenorProductInstallation& record) {
           // Edit runs inside Forge, while m is still alive, so capturing it by reference holds.
           record.DocumentsInstallPath = m.Outside();
           record.DocumentsMadeBelow = "/";
         });
       },
       {std::string(kOutside) + "/Examples/Readme.txt", std::string(kOutside) + "/notes.txt"},
       {"Leaving " + std::string(kOutside) + " alone: it lies outside the machine"},
       true},
  };
}

}  // namespace

std::string TRecoveryMachine::StopFirstInstallAt(const std::string& Step) const {
  const auto run = quenor::test::RunProgram({DemoSetup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", Step}});
  EXPECT_NE(run.ExitCode, 0) << run.Output;
  const auto record = engine::FindInstallationByFolder(kDefaultPrograms);
  // A record that is absent or already marked installed gives an empty ID, which the callers treat
  // as a failed stop.
  return record && record->InstalledState == engine::TInstalledState::NotInstalled ? record->UniqueID : "";
}

void TRecoveryMachine::Write(const std::string& Path, const std::string& Content) const {
  const fs::path host = win::ToHostPath(Path);
  fs::create_directories(host.parent_path());
  // A file of its own, as a user's copy or save puts one in the place of what the run made there.
  fs::remove(host);
  // Without the removal above, opening would truncate the old file and keep its identity, or write
  // through a link standing at the path. Links among the parent folders are still followed.
  std::ofstream(host, std::ios::binary) << Content;
}

void TRecoveryMachine::MakeReadOnly(const std::string& Path) const {
  // A failed ASSERT returns from this helper only; the pose that called it goes on, with the test
  // marked as failed.
  ASSERT_TRUE(win::SetFileAttributes(Path, win::FILE_ATTRIBUTE_READONLY));
}

void TRecoveryMachine::Link(const std::string& Link, const std::string& Target, bool Folder) const {
  fs::create_directories(win::ToHostPath(Link).parent_path());
  // Deletes a folder with all its content, but takes a link itself and not what it points to.
  fs::remove_all(win::ToHostPath(Link));
  ASSERT_TRUE(win::CreateSymbolicLink(Link, Target, Folder));
}

void TRecoveryMachine::InstallOtherBuild() const {
  // The user emptied the documents folder of what the run had put there, so that the build may use it.
  fs::remove_all(win::ToHostPath(kDefaultDocuments));
  const auto run = quenor::test::RunProgram({DemoSetup(1), "-UI:None", "-Programs:C:\\Program Files\\Quenor Studio Beta"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
}

void TRecoveryMachine::Claim(const std::vector<std::string>& Files, const std::vector<std::string>& Folders) const {
  const auto record = engine::FindInstallationByFolder(kDefaultPrograms);
  ASSERT_TRUE(record);
  // Written by the installer's own writer, in a folder of the machine no run looks at, then added to the run's
  // journal.
  const fs::path planted = win::MachineRoot::Get() / "writer" / "planted.journal";
  fs::create_directories(planted.parent_path());
  {
    // The inner block destroys the writer before its file is read back below.
    engine::TRunJournal writer(planted);
    for (const std::string& file : Files) {
      // The claimed identity is the file's true one, so a match of identity cannot be what spares
      // it; the place has to decide.
      win::FileIdentity identity;
      ASSERT_TRUE(win::GetFileIdentity(file, identity)) << file;
      writer.MadeFile(file, identity);
    }
    for (const std::string& folder : Folders) writer.WillMakeFolder(folder);
  }
  std::ifstream lines(planted, std::ios::binary);
  // Appending keeps the entries the run wrote itself ahead of the planted ones.
  std::ofstream(engine::TRunJournal::PlaceOf(record->UniqueID), std::ios::binary | std::ios::app) << lines.rdbuf();
}

void TRecoveryMachine::Forge(const std::function<void(engine::TQuenorProductInstallation&)>& Edit) const {
  auto record = engine::FindInstallationByFolder(kDefaultPrograms);
  ASSERT_TRUE(record);
  // Fields the edit leaves alone are saved again as the run wrote them.
  Edit(*record);
  record->Save();
}

// A sibling of the root that shares its text as a prefix: root /tmp/m gives /tmp/m-outside, which
// a plain prefix comparison would take for a place inside. Removing the root does not remove it,
// hence RemoveOutside.
std::string TRecoveryMachine::Outside() const { return win::MachineRoot::Get().string() + "-outside"; }

void TRecoveryMachine::RemoveOutside() const {
  std::error_code ec;
  // The error code keeps a failed removal from throwing; a folder that was never made is no error.
  fs::remove_all(Outside(), ec);
}

// The table is built once while the root belongs to the running test, so paths hold the
// placeholder until use. Only the first occurrence is replaced: with root /tmp/m,
// "%outside%/notes.txt" becomes "/tmp/m-outside/notes.txt".
std::string TRecoveryMachine::Resolve(const std::string& Text) const {
  const std::size_t at = Text.find(kOutside);
  return at == std::string::npos ? Text : Text.substr(0, at) + Outside() + Text.substr(at + kOutside.size());
}

// Results are keyed by the path as given, before Resolve. A path missing in both snapshots
// compares equal, so a case should list as kept only what its pose really puts there.
std::map<std::string, std::string> TRecoveryMachine::Snapshot(const std::vector<std::string>& Paths) const {
  std::map<std::string, std::string> found;
  for (const std::string& path : Paths) {
    const fs::path host = win::ToHostPath(Resolve(path));
    // Does not follow a link at the path itself, so a link replaced by a copy of its target shows
    // as a change, and a dangling link is not reported as missing.
    const auto status = fs::symlink_status(host);
    std::string& what = found[path];
    if (fs::is_symlink(status)) {
      what = "link to " + fs::read_symlink(host).string();
    } else if (fs::is_directory(status)) {
      what = "folder";
    } else if (fs::exists(status)) {
      std::ifstream in(host, std::ios::binary);
      what = std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      what = "missing";
    }
  }
  return found;
}

bool TRecoveryMachine::RecordExists(const std::string& UniqueID) const {
  return engine::FindInstallationByUniqueID(UniqueID) != nullptr;
}

// Merges the cases without OwnMachine into one and copies the others in table order: of the eleven
// cases five are merged and six stand alone, which makes seven machines.
std::vector<TRecoveryCase> RecoveryMachines() {
  const auto& cases = RecoveryCases();
  TRecoveryCase shared{"planted files, folders and links", {}, {}, {}};
  std::vector<TRecoveryCase> machines;
  for (const TRecoveryCase& c : cases) {
    if (c.OwnMachine) {
      machines.push_back(c);
      continue;
    }
    shared.Name += "; " + c.Name;
    // Captures the pose built so far by value, so each new closure runs the earlier ones first, in
    // table order. The first one captures an empty function, hence the check.
    shared.Pose = [before = shared.Pose, pose = c.Pose](const TRecoveryMachine& m) {
      if (before) before(m);
      pose(m);
    };
    shared.Kept.insert(shared.Kept.end(), c.Kept.begin(), c.Kept.end());
    shared.Logged.insert(shared.Logged.end(), c.Logged.begin(), c.Logged.end());
  }
  // The merged case goes to the front, where the windowed walk picks it up.
  machines.insert(machines.begin(), shared);
  return machines;
}

const std::vector<TRecoveryCase>& RecoveryCases() {
  // Built at the first call, which may come from another file's static initialiser, as the
  // windowed walk's registration does.
  static const std::vector<TRecoveryCase> cases = MakeRecoveryCases();
  return cases;
}

}  // namespace quenor::wizard::test
