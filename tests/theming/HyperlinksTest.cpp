// Links opened through the desktop's opener: documentation and web addresses, PDF help files at a page
// and e-mail addresses; local files, programs and unknown schemes never reach it. With a host, links to
// its open documents, focused view, processes and documents go to the host, as the fake host records.
#include "theming/links/Hyperlinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/files/ProductFolders.h"
#include "runtime/host/MessageBoxes.h"
#include "theming/links/HostLinks.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeProgram.h"
#include "tests/theming/ThemedDialogsTestSupport.h"

namespace theming::test {
namespace {

using Calls = std::vector<std::vector<std::string>>;

class HyperlinksTest : public ThemedDialogsTest {
 protected:
  void SetUp() override {
    ThemedDialogsTest::SetUp();
    rt::CreateMessageDialogProc = [this](const rt::TMessageDialogRequest& request) {
      boxes.push_back(request.message);
      return win::mrOk;
    };
    guide = rt::FindHelpFile("Board Guide.pdf");
    WriteFile(guide, "%PDF-1.4");
  }
  void TearDown() override {
    rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
    ThemedDialogsTest::TearDown();
  }
  std::string guide;
  std::vector<std::string> boxes;
};

TEST_F(HyperlinksTest, OnlyWebDocumentationPdfAndMailLinksReachTheOpener) {
  quenor::test::FakeProgram opener("xdg-open");
  struct Case {
    std::string link;
    bool opened;
    std::string argument;
  } cases[] = {
      {"https://example.com/quenor?a=1", true, "https://example.com/quenor?a=1"},
      {"FTP://files.example.com/board.zip", true, "FTP://files.example.com/board.zip"},
      {"qzv://DOCUMENTATION", true, std::string(kDefaultDocumentationAddress)},
      {"Board Guide.PDF#page=12", true, rt::FindHelpFile("Board Guide.PDF")},
      {"support@quenor.com", true, "mailto:support@quenor.com"},
      {"file:///etc/passwd", false, ""},
      {"C:\\Windows\\System32\\cmd.exe", false, ""},
      {"javascript:alert(1)", false, ""},
      {"not a mail@", false, ""},
      {"Missing.pdf#page=3", false, ""},
  };
  for (const auto& c : cases) {
    const std::size_t before = opener.Calls().size();
    EXPECT_EQ(OpenHyperlink(c.link), c.opened) << c.link;
    const Calls calls = opener.Calls();
    ASSERT_EQ(calls.size(), before + (c.opened ? 1 : 0)) << c.link;
    if (c.opened) {
      EXPECT_EQ(calls.back(), std::vector<std::string>{c.argument}) << c.link;
    }
  }
  // The page could not be handed to the desktop's opener, which the user is told first.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(HyperlinksTest, TheHostNamesTheDocumentationAddress) {
  quenor::test::FakeProgram opener("xdg-open");
  auto& host = BindHost();
  host.StringOptions["URLs/Documentation"] = "https://docs.example.com/quenor";
  EXPECT_TRUE(ProcessHyperlink("QZV://Documentation"));
  // With its documentation scene the host shows the documentation itself, through its task process; an
  // e-mail address is no web link either.
  host.BooleanOptions["DocumentationScene"] = true;
  host.Client().TaskProcessLinkHandled = false;
  EXPECT_FALSE(ProcessHyperlink("QZV://Documentation"));
  EXPECT_FALSE(ProcessHyperlink("support@quenor.com"));
  EXPECT_EQ(opener.Calls(), (Calls{{"https://docs.example.com/quenor"}}));
  EXPECT_EQ(*host.Client().Calls,
            (quenor::test::HostCallLog{"StartServerProcess PICKATASK QZV://Documentation", "ShowServerObject PICKATASK",
                                       "HandleLink PICKATASK QZV://Documentation", "ReleaseServerProcess PICKATASK",
                                       "StartServerProcess PICKATASK support@quenor.com", "ShowServerObject PICKATASK",
                                       "HandleLink PICKATASK support@quenor.com", "ReleaseServerProcess PICKATASK"}));
}

TEST_F(HyperlinksTest, PdfPageLinks) {
  struct Case {
    std::string link;
    bool recognised;
    int page;
  } cases[] = {
      {"Board Guide.pdf#PAGE=12", true, 12},
      {"Board Guide.pdf#page=12", true, 12},
      {"Board Guide.PDF#page=twelve", true, -1},
      {"Board Guide.txt#page=12", false, 0},
      {"Board Guide.pdf", false, 0},
  };
  for (const auto& c : cases) {
    std::string link = c.link;
    int page = 0;
    EXPECT_EQ(ParsePdfPageLink(link, page), c.recognised) << c.link;
    EXPECT_EQ(page, c.page) << c.link;
    // The file keeps the case the link gives its name.
    EXPECT_EQ(link, c.recognised ? rt::FindHelpFile(c.link.substr(0, c.link.find('#'))) : c.link);
  }
}

TEST_F(HyperlinksTest, SchemesOfLinks) {
  struct Case {
    const char* link;
    const char* scheme;
  } cases[] = {{"https://a", "https"}, {"mailto:x@y.z", "mailto"}, {"C:\\Docs\\a.pdf", "C"},
               {"no scheme here", ""}, {":empty", ""}, {"a b:c", ""}};
  for (const auto& c : cases) EXPECT_EQ(LinkScheme(c.link), c.scheme) << c.link;
}

// A host with two modules (boards, one of them unsaved; a library document knowing its own link), a focused
// scene view whose document opens "QZVScene" links, a running "Vault" process and two board files on disk.
class HostHyperlinksTest : public HyperlinksTest {
 protected:
  void SetUp() override {
    HyperlinksTest::SetUp();
    host = &BindHost();
    auto& client = host->Client();
    client.Links->Placeholders["$(Boards)"] = "C:\\Boards";
    client.Links->DocumentLinks = {"QZVProcess://Open/Board", "C:\\Boards\\New.qzb", "C:\\Boards\\Parts.qzb"};
    auto& boards = client.AddServerModule();
    boards.AddDocument("C:\\Boards\\Main.qzb").AddView("Board");
    auto& two = boards.AddDocument("C:\\Boards\\Two.qzb");
    two.AddView("Schematic", "Sheet=1|Zoom=2");
    two.AddView("Layout").Activatable = false;
    boards.AddDocument("").AddView("Untitled");
    auto& library = client.AddServerModule().AddDocument("C:\\Library\\Parts.lib");
    library.OwnLink = "QZV://Library/Parts";
    library.AddView("Parts");
    scene = rt::CreateInterfaced<quenor::test::FakeServerDocument>(client.Calls, "C:\\Boards\\Scene.qzb");
    scene->OwnLink = "QZVScene://Current";
    scene->HandlesLinks = true;
    scene->Schemes = {"QZVScene"};
    client.FocusedView = &scene->AddView("Scene");
    client.Registry->Processes["Vault"] = rt::CreateInterfaced<quenor::test::FakeServerProcess>(client.Calls, "Vault");
    WriteFile("C:\\Boards\\New.qzb", "board");
    WriteFile("C:\\Boards\\Parts.qzb", "board");
  }
  quenor::test::HostCallLog& HostCalls() { return *host->Client().Calls; }

  quenor::test::FakeHost* host = nullptr;
  // Open in a window of its own, in none of the modules.
  rt::ComPtr<quenor::test::FakeServerDocument> scene;
};

TEST_F(HostHyperlinksTest, EachLinkTakesTheFirstRouteInOrder) {
  quenor::test::FakeProgram opener("xdg-open");
  struct Case {
    std::string link;
    bool taken;
    quenor::test::HostCallLog calls;
    std::string opened;
  } cases[] = {
      // Open documents: the view's document is brought forward and the view focused when it can be.
      {"$(Boards)\\Main.qzb", true, {"ShowServerObject C:\\Boards\\Main.qzb", "Activate Board"}, ""},
      {"/c/Boards/Main.qzb", true, {"ShowServerObject C:\\Boards\\Main.qzb", "Activate Board"}, ""},
      {"C:\\Boards\\Two.qzb?ViewName=Schematic;Sheet=1;Zoom=2",
       true,
       {"ShowServerObject C:\\Boards\\Two.qzb", "Activate Schematic"},
       ""},
      {"c:\\boards\\two.qzb?viewname=layout", true, {"ShowServerObject C:\\Boards\\Two.qzb"}, ""},
      {"C:\\Boards\\Two.qzb", false, {}, ""},
      {"qzv://library/PARTS", true, {"ShowServerObject C:\\Library\\Parts.lib", "Activate Parts"}, ""},
      // The focused view: its own document's link ends without action.
      {"qzvscene://current", false, {}, ""},
      {"QZVScene://Sheet/2", true, {"HandleLink C:\\Boards\\Scene.qzb QZVScene://Sheet/2"}, ""},
      // Host processes: a link to a process that is not running ends; a running one goes to the task.
      {"QZV://Offline", false, {}, ""},
      {"QZV://Vault",
       true,
       {"StartServerProcess PICKATASK QZV://Vault", "ShowServerObject PICKATASK", "HandleLink PICKATASK QZV://Vault"},
       ""},
      // Host documents: the host's process scheme, an existing file, a file next to the focused document.
      {"QZVProcess://Open/Board", true, {"OpenDocumentLink 0 QZVProcess://Open/Board"}, ""},
      {"QZVProcess://Open/Other", false, {"OpenDocumentLink 0 QZVProcess://Open/Other"}, ""},
      {"C:\\Boards\\New.qzb", true, {"OpenDocumentLink 0 C:\\Boards\\New.qzb"}, ""},
      {".\\Parts.qzb", true, {"OpenDocumentLink 0 C:\\Boards\\Parts.qzb"}, ""},
      // The host-free routes come first; what no route takes never reaches the opener.
      {"https://example.com/board", true, {}, "https://example.com/board"},
      {"support@quenor.com", true, {}, "mailto:support@quenor.com"},
      {"file:///C:/Boards/New.qzb", false, {}, ""},
      {"unknown:thing", false, {}, ""},
      // The unsaved document's view has no link to match.
      {"", false, {}, ""},
  };
  for (const auto& c : cases) {
    HostCalls().clear();
    const std::size_t before = opener.Calls().size();
    EXPECT_EQ(OpenHyperlink(c.link), c.taken) << c.link;
    EXPECT_EQ(HostCalls(), c.calls) << c.link;
    const Calls opened = opener.Calls();
    ASSERT_EQ(opened.size(), before + (c.opened.empty() ? 0 : 1)) << c.link;
    if (!c.opened.empty()) {
      EXPECT_EQ(opened.back(), std::vector<std::string>{c.opened}) << c.link;
    }
  }
}

TEST_F(HostHyperlinksTest, TheTaskProcessIsReleasedUnlessItHandledTheLink) {
  auto& client = host->Client();
  struct Case {
    bool offersHandler;
    bool handles;
    bool taken;
    quenor::test::HostCallLog calls;
  } cases[] = {
      {true, true, true, {"StartServerProcess PICKATASK QZV://Task", "ShowServerObject PICKATASK",
                          "HandleLink PICKATASK QZV://Task"}},
      {true, false, false, {"StartServerProcess PICKATASK QZV://Task", "ShowServerObject PICKATASK",
                            "HandleLink PICKATASK QZV://Task", "ReleaseServerProcess PICKATASK"}},
      {false, false, false, {"StartServerProcess PICKATASK QZV://Task", "ShowServerObject PICKATASK",
                             "ReleaseServerProcess PICKATASK"}},
  };
  for (const auto& c : cases) {
    HostCalls().clear();
    client.TaskProcessHandlesLinks = c.offersHandler;
    client.TaskProcessLinkHandled = c.handles;
    EXPECT_EQ(ProcessHyperlink("QZV://Task"), c.taken);
    EXPECT_EQ(HostCalls(), c.calls);
  }
}

TEST_F(HostHyperlinksTest, WebLinksGoToTheHostsBrowserWhenItPrefersItsOwn) {
  quenor::test::FakeProgram opener("xdg-open");
  host->UseExternalWebBrowser = false;
  EXPECT_TRUE(ProcessHyperlink("https://example.com/board"));
  EXPECT_EQ(HostCalls(), (quenor::test::HostCallLog{"StartServerProcess PICKATASK https://example.com/board",
                                                "ShowServerObject PICKATASK",
                                                "HandleLink PICKATASK https://example.com/board"}));
  // The documentation is opened by the desktop all the same.
  HostCalls().clear();
  EXPECT_TRUE(OpenHyperlink("Qzv://documentation"));
  EXPECT_TRUE(HostCalls().empty());
  EXPECT_EQ(opener.Calls(), (Calls{{std::string(kDefaultDocumentationAddress)}}));
}

TEST_F(HostHyperlinksTest, AFileLinkTheHostClaimsGoesToItsTaskNeverToTheDesktop) {
  quenor::test::FakeProgram opener("xdg-open");
  host->Client().Links->HostSchemes.insert("file");
  EXPECT_TRUE(OpenHyperlink("file:///C:/Boards/New.qzb"));
  EXPECT_EQ(HostCalls(), (quenor::test::HostCallLog{"StartServerProcess PICKATASK file:///C:/Boards/New.qzb",
                                                "ShowServerObject PICKATASK",
                                                "HandleLink PICKATASK file:///C:/Boards/New.qzb"}));
  EXPECT_TRUE(opener.Calls().empty());
}

TEST_F(HostHyperlinksTest, AViewsLinkText) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> views;  // name, parameters
    std::size_t view;
    std::string text;
  } cases[] = {
      {{{"Board", ""}}, 0, "C:\\Boards\\A.qzb"},
      {{{"Board", "Sheet=1|Zoom=2"}}, 0, "C:\\Boards\\A.qzb?Sheet=1;Zoom=2"},
      {{{"Schematic", ""}, {"Layout", ""}}, 1, "C:\\Boards\\A.qzb?ViewName=Layout"},
      {{{"Schematic", ""}, {"Layout", "Layer=Top"}}, 1, "C:\\Boards\\A.qzb?ViewName=Layout;Layer=Top"},
  };
  for (const auto& c : cases) {
    auto document = rt::CreateInterfaced<quenor::test::FakeServerDocument>(host->Client().Calls, "C:\\Boards\\A.qzb");
    for (const auto& [name, parameters] : c.views) document->AddView(name, parameters);
    EXPECT_EQ(GetViewLinkText(document->Views[c.view].get()), c.text);
  }
  EXPECT_EQ(GetViewLinkText(nullptr), "");
  auto loose = rt::CreateInterfaced<quenor::test::FakeServerView>(host->Client().Calls, nullptr, "Loose");
  EXPECT_EQ(GetViewLinkText(loose.get()), "");
}

}  // namespace
}  // namespace theming::test
