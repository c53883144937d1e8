/*
 * Checks how options are found, read, written and announced. A reader comes from a registry group,
 * from an ini file or from a registry key named in place of the file, and offers the same reading
 * calls for each; writers store into the registry, where a reader sees the values at once.
 * Listeners are kept by their own number and a code, and a notification picks them by both. The
 * fixture gives each test a machine of its own with one ini file on it.
 */
#include "runtime/host/OptionsManager.h"

#include <gtest/gtest.h>

#include "platform/core/settings/TRegistryIniFile.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ProductLayout.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

std::vector<std::string> Lines(const ComPtr<IStrings>& strings) {
  // GetCount and GetItem answer through their arguments, so the vector gets its full size before
  // the loop fills it in place.
  int count = 0;
  strings->GetCount(count);
  std::vector<std::string> lines(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) strings->GetItem(i, lines[static_cast<std::size_t>(i)]);
  return lines;
}

class OptionsManagerTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    SetModulePathForTesting("C:\\Setup\\QuenorInstaller.exe");
    ResetProductFoldersForTesting();
    // The View sections pose the odd cases for ReadSubSections: a name ending in a backslash, a
    // deep section without its parent, another letter case and a repeated child.
    WriteFile("C:\\a.ini",
              "[General]\r\nName=FromFile\r\nFlag=TRUE\r\nOne=1\r\nWord=yes\r\n"
              "[View\\]\r\nx=1\r\n[View\\Left]\r\nw=3\r\n[View\\Right\\Deep]\r\nz=4\r\n[view\\Left\\Again]\r\n");
  }
  ComPtr<IOptionsManager> manager_ = CreateInterfaced<TOptionsManager>();
};

TEST_F(OptionsManagerTest, TheRegistryGroupWinsOverTheFileOnceItHoldsAnything) {
  EXPECT_EQ(ApplicationOptionsGroup("X"), "\\Software\\Quenor2004\\Corvane\\Preferences\\X");
  EXPECT_FALSE(manager_->OptionsExist("X", ""));
  EXPECT_TRUE(manager_->OptionsExist("X", "C:\\a.ini"));
  EXPECT_EQ(manager_->GetOptionsReader("X", "C:\\a.ini")->ReadString("General", "Name", ""), "FromFile");
  // This first write decides the source: until now the group was empty and the file answered,
  // afterwards the registry answers even when the file is named.
  manager_->GetOptionsWriter("X")->WriteString("General", "Name", "FromRegistry");
  EXPECT_TRUE(manager_->OptionsExist("X", ""));
  EXPECT_EQ(manager_->GetOptionsReader("X", "C:\\a.ini")->ReadString("General", "Name", ""), "FromRegistry");
  EXPECT_EQ(manager_->GetOptionsReader("X", "")->ReadString("General", "Name", ""), "FromRegistry");
}

TEST_F(OptionsManagerTest, AHashNamesARegistryKeyInPlaceOfAFile) {
  win::TRegistryIniFile("Software\\Y").WriteString("S", "V", "from Y");
  EXPECT_EQ(manager_->GetOptionsReader("X", "#Software\\Y")->ReadString("S", "V", ""), "from Y");
}

TEST_F(OptionsManagerTest, ReadBoolTakesTrueFalseOrANumber) {
  auto reader = manager_->GetOptionsReader_FromIniFile("C:\\a.ini");
  EXPECT_TRUE(reader->ReadBool("General", "Flag", false));
  EXPECT_TRUE(reader->ReadBool("General", "One", false));
  // "yes" is neither a word ReadBool knows nor a number, so the default comes back; asking with
  // both defaults proves it.
  EXPECT_FALSE(reader->ReadBool("General", "Word", false));
  EXPECT_TRUE(reader->ReadBool("General", "Word", true));
  EXPECT_TRUE(reader->ReadBool("General", "Missing", true));

  auto writer = manager_->GetOptionsWriter("B");
  writer->WriteBool("S", "Written", true);
  writer->WriteString("S", "Text", "false");
  auto registry = manager_->GetOptionsReader("B", "");
  EXPECT_TRUE(registry->ReadBool("S", "Written", false));
  // The default is true, so a false result can only come from the stored text.
  EXPECT_FALSE(registry->ReadBool("S", "Text", true));
}

TEST_F(OptionsManagerTest, SubSectionsAndSectionValues) {
  auto ini = manager_->GetOptionsReader_FromIniFile("C:\\a.ini");
  // Each section below View gives its next name part, in file order: "View\" gives "",
  // "View\Right\Deep" gives "Right", and "view\Left\Again" gives a second "Left", as duplicates
  // are kept and case is ignored.
  EXPECT_EQ(Lines(ini->ReadSubSections("View")), (std::vector<std::string>{"", "Left", "Right", "Left"}));
  // The file has no plain [View]; x=1 stands under [View\], which answers for it.
  EXPECT_EQ(Lines(ini->ReadSectionValues("View")), std::vector<std::string>{"x=1"});
  EXPECT_EQ(ini->ReadSection("General"), "Name\r\nFlag\r\nOne\r\nWord\r\n");
  EXPECT_TRUE(ini->SectionExists("General"));

  auto writer = manager_->GetProductOptionsWriter("P");
  writer->WriteString("Main", "Text", "t");
  writer->WriteInteger("Main", "Count", 7);
  writer->WriteFloat("Main", "Ratio", 0.5);
  writer->WriteString("Main\\Sub", "x", "y");
  auto registry = manager_->GetProductOptionsReader("P");
  EXPECT_EQ(Lines(registry->ReadSectionValues("Main")), (std::vector<std::string>{"Text=t", "Count=7", "Ratio=0.5"}));
  EXPECT_EQ(Lines(registry->ReadSubSections("Main")), std::vector<std::string>{"Sub"});
  EXPECT_TRUE(registry->SectionExists("Main"));
  EXPECT_FALSE(registry->SectionExists("None"));
  writer->EraseSection("Main");
  EXPECT_FALSE(registry->SectionExists("Main"));
}

TEST_F(OptionsManagerTest, ListenersHearOthersButNeverThemselves) {
  std::vector<std::string> heard;
  auto listen = [&](std::string name) {
    return [&heard, name](std::int32_t sender, std::int32_t code, std::string_view parameters) {
      heard.push_back(name + ":" + std::to_string(sender) + ":" + std::to_string(code) + ":" + std::string(parameters));
    };
  };
  manager_->RegisterOptionsListener(1, 10, listen("one"));
  // The same number and code again replace the earlier listener, so only "one again" is heard
  // below.
  manager_->RegisterOptionsListener(1, 10, listen("one again"));
  manager_->RegisterOptionsListener(2, 10, [](std::int32_t, std::int32_t, std::string_view) {
    throw std::runtime_error("listener failed");
  });
  manager_->RegisterOptionsListener(3, 10, listen("three"));
  manager_->RegisterOptionsListener(4, 11, listen("four"));

  // The arguments are sender, target, code and parameters. Target 0 reaches the listeners of code
  // 10 except the sender, 3; what listener 2 throws does not reach the caller.
  manager_->NotifyOptionsListeners(3, 0, 10, "p");
  EXPECT_EQ(heard, std::vector<std::string>{"one again:3:10:p"});
  heard.clear();
  // A target other than 0 narrows the call to that listener, so 3 alone hears it.
  manager_->NotifyOptionsListeners(1, 3, 10, "q");
  EXPECT_EQ(heard, std::vector<std::string>{"three:1:10:q"});

  // Number 0 removes every listener of code 10; listener 4, registered for code 11, stays.
  manager_->UnregisterOptionsListener(0, 10);
  heard.clear();
  manager_->NotifyOptionsListeners(0, 0, 10, "");
  manager_->NotifyOptionsListeners(0, 0, 11, "");
  EXPECT_EQ(heard, std::vector<std::string>{"four:0:11:"});
  manager_->UnregisterOptionsListener(4, 11);
}

}  // namespace
}  // namespace rt
