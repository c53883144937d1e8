/*
 * Runs the dialog gallery as a child process, which draws the vault's dialogs into PNG files at 96
 * and 192 pixels per inch and lists them with class and size. The helper checks the exit code and
 * a selection of the images, then hands back the list. Both tests compare it with one expected
 * text, so the sizes must not depend on whether Qt draws offscreen or on an X server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/MachineRootTest.h"
#include "tests/support/VirtualDisplay.h"

namespace quenor::vault {
namespace {

namespace fs = std::filesystem;

class VaultDialogsGalleryTest : public quenor::test::MachineRootTest {
 protected:
  // Runs the gallery into a folder of the machine root and answers gallery.txt.
  std::string RunGallery(const std::vector<std::string>& environment) {
    const fs::path folder = Root() / "gallery";
    // The child works in this test's own machine root. Leak detection is off because a leak report
    // at exit would turn the exit code checked below into a failure.
    std::vector<std::string> all{"QUENOR_MACHINE_ROOT=" + Root().string(), "ASAN_OPTIONS=detect_leaks=0"};
    all.insert(all.end(), environment.begin(), environment.end());
    const pid_t child = quenor::test::Spawn({QUENOR_VAULT_DIALOGS_GALLERY, folder.string()}, all);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_GT(child, 0);
    EXPECT_EQ(quenor::test::WaitFor(child), 0);
    // Ten of the eighteen images, chosen so that each of the nine kinds is covered at one scale at
    // least. Asking for the size of a missing file would throw, so such a file counts as 0 bytes
    // and fails the same comparison as an almost empty one.
    for (const char* name : {"processing-96.png", "processing-192.png", "connection-alternative-96.png",
                             "connection-portal-192.png", "properties-admin-96.png",
                             "properties-readonly-192.png", "server-connection-96.png", "upload-192.png",
                             "upload-script-96.png", "download-192.png"})
      EXPECT_GT(fs::exists(folder / name) ? fs::file_size(folder / name) : 0u, 1000u) << name;
    // A missing list reads as an empty text, which then fails the caller's comparison.
    std::ifstream list(folder / "gallery.txt");
    std::stringstream text;
    text << list.rdbuf();
    return text.str();
  }
};

// Order matters, as the text is compared whole: nine forms at 96, then the same nine at 192 with
// both sides doubled, such as 487x157 and 974x314. A changed form size therefore needs two lines
// changed.
constexpr const char* Listed = "processing-96.png TCommonProcessingForm 487x157\n"
                               "connection-alternative-96.png TQuenorVaultConnectionForm 480x320\n"
                               "connection-portal-96.png TQuenorVaultConnectionForm 480x225\n"
                               "properties-admin-96.png TQuenorVaultPropertiesForm 480x362\n"
                               "properties-readonly-96.png TQuenorVaultPropertiesForm 480x314\n"
                               "server-connection-96.png TXJQVaultConnectionForm 480x285\n"
                               "upload-96.png TQuenorVaultUploadForm 450x190\n"
                               "upload-script-96.png TQuenorVaultUploadScriptForm 450x190\n"
                               "download-96.png TQuenorVaultDownloadForm 450x190\n"
                               "processing-192.png TCommonProcessingForm 974x314\n"
                               "connection-alternative-192.png TQuenorVaultConnectionForm 960x640\n"
                               "connection-portal-192.png TQuenorVaultConnectionForm 960x450\n"
                               "properties-admin-192.png TQuenorVaultPropertiesForm 960x724\n"
                               "properties-readonly-192.png TQuenorVaultPropertiesForm 960x628\n"
                               "server-connection-192.png TXJQVaultConnectionForm 960x570\n"
                               "upload-192.png TQuenorVaultUploadForm 900x380\n"
                               "upload-script-192.png TQuenorVaultUploadScriptForm 900x380\n"
                               "download-192.png TQuenorVaultDownloadForm 900x380\n";

TEST_F(VaultDialogsGalleryTest, WritesEveryFormAtBothScalesOffscreen) {
  EXPECT_EQ(RunGallery({"QT_QPA_PLATFORM=offscreen"}), Listed);
}

TEST_F(VaultDialogsGalleryTest, WritesTheSameUnderXvfb) {
  const std::string xvfb = quenor::test::FindProgram("Xvfb");
  // No Xvfb on the machine skips the test, but one that is found and fails to start is a failure.
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  // Has to stay in scope until the gallery has finished, as the child draws on this display.
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  EXPECT_EQ(RunGallery({"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"}), Listed);
}

}  // namespace
}  // namespace quenor::vault
