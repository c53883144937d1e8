/*
 * Stands in for the services an online install talks to, so an installer can run against the
 * loopback. The constructor sets the answers that lead from login to the vault's address and on to
 * download URLs made of /files/ and a revision. Those URLs have content only after Setup or Make
 * has built a product and registered its packages under the same paths. One package passes a gate:
 * the server's thread waits on a condition variable while the test moves the counters on under the
 * same mutex.
 */
#include "tests/wizard/OnlineProduct.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "tests/support/ProgramRuns.h"
#include "webservices/proxies/ExtensionManagerService.h"

namespace quenor::wizard::test {

namespace fs = std::filesystem;

// The handler keeps this object's address and reads content_ without the lock, so the object must
// outlive the server's threads and be filled before a download starts. One object holds one
// content: a later call replaces it for an earlier path too.
void TPacedFile::Serve(ws::test::LoopbackServer& server, const std::string& path, std::string content) {
  content_ = std::move(content);
  server.On(path, [this](const httplib::Request&, httplib::Response& response) {
    {
      std::lock_guard lock(lock_);
      ++requests_;
    }
    response.set_content_provider(content_.size(), "application/octet-stream",
                                  [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    return Send(offset, sink);
                                  });
  });
}

bool TPacedFile::Send(std::size_t offset, httplib::DataSink& sink) {
  // The client reports progress each time its total reaches a multiple of 160 KiB, so each part but the
  // last ends just past one.
  constexpr std::size_t kStep = 163840;
  // The 4096 extra bytes carry the next offset into the next step: part 0 ends at 167936, which
  // divides to index 1 and ends at 331776, which divides to 2 and takes the rest. Content of at
  // most 167936 bytes goes out as one part.
  const int index = static_cast<int>(offset / kStep);
  const std::size_t end = index + 1 < kParts ? std::min(content_.size(), (index + 1) * kStep + 4096) : content_.size();
  {
    std::unique_lock lock(lock_);
    // A part after the first waits for the test.
    changed_.wait(lock, [&] { return open_ || released_ >= index; });
  }
  const bool written = sink.write(content_.data() + offset, end - offset);
  {
    std::lock_guard lock(lock_);
    sent_ = std::max(sent_, index + 1);
  }
  return written;
}

int TPacedFile::PartsSent() const {
  std::lock_guard lock(lock_);
  return sent_;
}

int TPacedFile::Requests() const {
  std::lock_guard lock(lock_);
  return requests_;
}

void TPacedFile::Release() {
  {
    std::lock_guard lock(lock_);
    ++released_;
  }
  changed_.notify_all();
}

void TPacedFile::Open() {
  {
    std::lock_guard lock(lock_);
    open_ = true;
  }
  changed_.notify_all();
}

// Call it once the earlier transfer has ended: a sender that Open woke but that has not yet run
// would find the gate shut again.
void TPacedFile::Reset() {
  std::lock_guard lock(lock_);
  sent_ = released_ = requests_ = 0;
  open_ = false;
}

TOnlineProduct::TOnlineProduct()
    : folder_(fs::temp_directory_path() / ("quenor-wizard-online-" + std::to_string(getpid()))) {
  Registry.AnswerText("Login", "S-1");
  Registry.AnswerText("GetVaultServiceUrl", Vault.VaultUrl());
  Registry.Answer("GetProductsByHrids", ws::TArrayOfASR_Product());
  ws::TASR_Product studio;
  studio.Guid = "P-STUDIO";
  studio.HRID = "Quenor Studio";
  Registry.Answer("GetProductByHRID", studio);
  ws::TASR_ProductVersion version;
  version.Guid = "V-STUDIO";
  Registry.Answer("GetProductVersionByVersion", version);
  Registry.AnswerText("InstallationStatus", "");
  vault::test::AnswerTheRoad(Vault);
  // No patches: every package comes whole, its revision being its file identifier.
  Vault.Reply("GetVQZ_ItemRevisions",
              "<Records/><MethodResult><Success>true</Success><MoreDataAvailable>false</MoreDataAvailable>"
              "</MethodResult>");
  Vault.ReplyWith("GetVQZ_ItemRevisionDownloadURLs", [this](const ws::test::RecordedRequest& request) {
    std::string results;
    static const std::regex item("<item>([^<]*)</item>");
    // An item holding ab12 yields a URL ending in /files/ab12, the path ServePackages registers;
    // an item with an equals sign yields no result.
    for (std::sregex_iterator it(request.Body.begin(), request.Body.end(), item), end; it != end; ++it)
      if ((*it)[1].str().find('=') == std::string::npos)
        results += "<item><Success>true</Success><URL>" + Vault.Server.Url("/files/" + (*it)[1].str()) +
                   "</URL></item>";
    return "<MethodResult><Success>true</Success><Results>" + results + "</Results></MethodResult>";
  });
}

TOnlineProduct::~TOnlineProduct() {
  // A sender still held in Send would otherwise wait on while the servers stop, with no Release to
  // come.
  paced_.Open();
  Portal.Close();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::string TOnlineProduct::Setup() {
  if (!made_) {
    // Set before the build, so a failed one is not repeated and later calls just return the path.
    made_ = true;
    fs::remove_all(folder_);
    const std::string launcher = quenor::test::WriteSetupLauncher(folder_.string(), QUENOR_INSTALLER);
    const auto made = quenor::test::RunProgram({QUENOR_DEMO_PRODUCT, "--installer", launcher, "--online",
                                                Portal.PortalURL(), Registry.Url(), (folder_ / "out").string()});
    EXPECT_EQ(made.ExitCode, 0) << made.Output;
    ServePackages(folder_ / "out" / "build1" / "Registry Files");
  }
  return (folder_ / "out" / "build1" / "QuenorInstaller").string();
}

std::string TOnlineProduct::Make(tools::TDemoProductOptions Options, const fs::path& Folder) {
  Options.Portal = Portal.PortalURL();
  Options.Registry = Registry.Url();
  tools::MakeDemoProduct(Folder, Options);
  ServePackages(Folder / "build1" / "Registry Files");
  return (Folder / "build1" / "QuenorInstaller").string();
}

void TOnlineProduct::ServePackages(const fs::path& folder) {
  // "<package>_<file identifier>.cache", the identifier being the package's revision in the vault.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().stem().string();
    const std::string package = name.substr(0, name.find('_'));
    // Examples_ab12.cache gives Examples and ab12. The first underscore splits; without one, both
    // are the whole name, as npos + 1 wraps to 0.
    const std::string revision = name.substr(name.find('_') + 1);
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (package == kPacedPackage)
      paced_.Serve(Vault.Server, "/files/" + revision, std::move(bytes));
    else
      Vault.ServeFile("/files/" + revision, bytes);
  }
}

TOnlineProduct& OnlineProduct() {
  static TOnlineProduct product;
  return product;
}

}  // namespace quenor::wizard::test
