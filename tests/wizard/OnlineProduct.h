#pragma once
// The demo product made with --online, and the services it meets on the loopback: the portal the sign-in
// dialog asks, the application registry that signs the engine in and names the vault, and the vault that
// hands out the packages. One package goes out in three parts, each after the test lets it go, so a test
// sees the download page mid-download.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "tests/vault/client/FakeVault.h"
#include "tests/webservices/FakeAppRegistry.h"
#include "tests/wizard/SignInFakes.h"
#include "tools/demo-product/DemoProduct.h"

namespace quenor::wizard::test {

// A file sent in parts; the server holds before the second and the third until Release.
class TPacedFile {
 public:
  static constexpr int kParts = 3;

  void Serve(ws::test::LoopbackServer& server, const std::string& path, std::string content);
  // How many parts have gone out; the server holds after each until the next Release.
  int PartsSent() const;
  // How many times the file was asked for.
  int Requests() const;
  void Release();
  // Lets every part go, now and later.
  void Open();
  // Paced again from the first part, for the next download.
  void Reset();

 private:
  bool Send(std::size_t offset, httplib::DataSink& sink);

  std::string content_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  int sent_ = 0;
  int released_ = 0;
  int requests_ = 0;
  bool open_ = false;
};

class TOnlineProduct {
  // First: the servers' threads may still be sending it while they stop.
  TPacedFile paced_;

 public:
  TOnlineProduct();
  ~TOnlineProduct();

  // The setup file of build 1, made on first use.
  std::string Setup();
  // The product made with Options (the installer it ships, its delta library, a change of its payload) into
  // Folder, its packages served: the setup file of build 1.
  std::string Make(tools::TDemoProductOptions Options, const std::filesystem::path& Folder);
  // The package that is paced, and its file.
  static constexpr const char* kPacedPackage = "Examples";
  TPacedFile& Paced() { return paced_; }

  FakeSignInServices Portal;
  ws::test::FakeAppRegistry Registry;
  vault::test::FakeVault Vault;

 private:
  void ServePackages(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  bool made_ = false;
};

// The online product of this test program, made once.
TOnlineProduct& OnlineProduct();

}  // namespace quenor::wizard::test
