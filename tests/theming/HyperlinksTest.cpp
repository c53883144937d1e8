// Links opened through the desktop's opener: documentation and web addresses, PDF help files at a page
// and e-mail addresses; local files, programs and unknown schemes never reach it.
#include "theming/links/Hyperlinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/files/FileHelpers.h"
#include "runtime/host/MessageBoxes.h"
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
  host.BooleanOptions["DocumentationScene"] = true;
  EXPECT_FALSE(ProcessHyperlink("QZV://Documentation"));
  EXPECT_FALSE(ProcessHyperlink("support@quenor.com"));
  EXPECT_EQ(opener.Calls(), (Calls{{"https://docs.example.com/quenor"}}));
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

}  // namespace
}  // namespace theming::test
