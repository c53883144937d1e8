// SOAP calls, downloads and uploads through a real proxy on the loopback that demands Basic credentials
// (Debian's tinyproxy, named by the machine's Internet options): the user is asked once and every later
// request sends the answer unasked; a wrong password is asked for again; Cancel, or nobody to ask, ends
// the request with the proxy's refusal, logged without the password.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/TinyProxy.h"
#include "tests/webservices/LoopbackServer.h"
#include "tests/webservices/TestProxy.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/InternetRequest.h"
#include "webservices/http/ProxyLogin.h"
#include "webservices/soap/SoapTransport.h"

namespace ws {
namespace {

using quenor::test::TinyProxy;
using test::LoopbackServer;

struct TAnswer {
  std::string UserName;
  std::string Password;
};

class ProxyLoginTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    if (!TinyProxy::Installed()) GTEST_SKIP() << TinyProxy::kProgram << " is missing: run scripts/install-deps.sh";
    proxy_.emplace("ann", "s3cret");
    ASSERT_TRUE(proxy_->Running());
    win::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", 1);
    registry.WriteString("ProxyServer", proxy_->Address());
    SetUseSystemProxy(true);
    ClearProxyCredentials();
    ProxyLoginDialogProc = [this](std::string_view proxy, std::string_view challenge, bool refused,
                                  std::string& userName, std::string& password) {
      Questions.push_back(std::string(proxy) + " " + std::string(challenge) + " user=" + userName +
                          (refused ? " refused" : ""));
      if (Answers.empty()) return TProxyLoginAnswer::Cancelled;
      const std::optional<TAnswer> answer = Answers.front();
      Answers.erase(Answers.begin());
      if (!answer) return TProxyLoginAnswer::Cancelled;
      userName = answer->UserName;
      password = answer->Password;
      return TProxyLoginAnswer::Given;
    };
    server.On("/soap", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<ok/>", "text/xml");
    });
    server.On("/file", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(300000, 'q'), "application/octet-stream");
    });
    server.On("/upload", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(std::to_string(request.body.size()), "text/plain");
    });
    rt::SetLogCallback([this](std::string_view line) {
      std::lock_guard lock(logLock_);
      log_ += std::string(line) + "\n";
    });
  }
  void TearDown() override {
    rt::SetLogCallback(nullptr);
    ProxyLoginDialogProc = nullptr;
    ClearProxyCredentials();
    SetUseSystemProxy(false);
    proxy_.reset();
    MachineRootTest::TearDown();
  }

  struct Posted {
    int status = -1;
    std::string statusText;
    std::string reply;
  };
  Posted Post() {
    Posted posted;
    posted.status = PostSoapRequest(server.Url("/soap"), "urn:a", "<x/>", 5000, 5000, 5000, false,
                                    posted.statusText, posted.reply);
    return posted;
  }
  std::string Download() {
    auto http = THttpFactory::CreateHttp();
    std::stringstream body;
    http->Get(server.Url("/file"), &body);
    return body.str();
  }
  std::string Upload() {
    auto http = THttpFactory::CreateHttp();
    std::stringstream source(std::string(70000, 'u'));
    return http->Put(server.Url("/upload"), source);
  }
  std::string Log() {
    std::lock_guard lock(logLock_);
    return log_;
  }
  // What reached the server; only requests the proxy let through arrive.
  std::size_t Arrived() const { return server.Requests().size(); }

  std::optional<TinyProxy> proxy_;
  LoopbackServer server;
  std::vector<std::optional<TAnswer>> Answers;
  std::vector<std::string> Questions;
  std::mutex logLock_;
  std::string log_;
};

TEST_F(ProxyLoginTest, TheRightPasswordIsAskedOnceForSoapCallsDownloadsAndUploads) {
  Answers = {TAnswer{"ann", "s3cret"}};
  const Posted first = Post();
  EXPECT_EQ(first.status, 200) << first.statusText << "\n" << proxy_->Log();
  EXPECT_EQ(first.reply, "<ok/>");
  EXPECT_EQ(Download(), std::string(300000, 'q'));
  EXPECT_EQ(Upload(), "70000");
  EXPECT_EQ(Post().status, 200);
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], proxy_->Address() + " Basic realm=\"Tinyproxy\" user=");
  EXPECT_EQ(Arrived(), 4u);
  EXPECT_EQ(Log().find("s3cret"), std::string::npos);
}

TEST_F(ProxyLoginTest, AWrongPasswordIsAskedForAgain) {
  Answers = {TAnswer{"ann", "wrong"}, TAnswer{"ann", "s3cret"}};
  const Posted posted = Post();
  EXPECT_EQ(posted.status, 200) << posted.statusText;
  ASSERT_EQ(Questions.size(), 2u);
  // The second question says the answer was refused and comes with the user name given first.
  EXPECT_EQ(Questions[0], proxy_->Address() + " Basic realm=\"Tinyproxy\" user=");
  EXPECT_EQ(Questions[1], proxy_->Address() + " Basic realm=\"Tinyproxy\" user=ann refused");
  // A download after a wrong answer to its own question asks too.
  ClearProxyCredentials();
  Answers = {TAnswer{"ann", "bad"}, TAnswer{"ann", "s3cret"}};
  EXPECT_EQ(Download().size(), 300000u);
  EXPECT_EQ(Questions.size(), 4u);
  const std::string log = Log();
  EXPECT_EQ(log.find("s3cret"), std::string::npos);
  EXPECT_EQ(log.find("wrong"), std::string::npos);
}

// The failure names the proxy, not the server behind it, and why: cancelled, refused or not answerable. A
// cancel is an outcome of its own, raised, so that what the request was part of ends without asking again.
TEST_F(ProxyLoginTest, AnUnansweredDemandFailsNamingTheProxyAndWhy) {
  const std::string proxy = proxy_->Address();
  // This proxy turns a wrong password down with 401 and its own challenge again.
  const std::string demand = "407 Proxy Authentication Required";
  const std::string wrong = "401 Unauthorized";
  struct Case {
    const char* name;
    std::vector<std::optional<TAnswer>> answers;
    bool nobodyToAsk;
    std::string text;
    std::string logged;
  } cases[] = {
      {"cancelled", {std::nullopt}, false, "The sign-in to the proxy server " + proxy + " was cancelled.",
       demand + "; the proxy login was cancelled"},
      {"cancelled after a wrong password", {TAnswer{"ann", "wrong"}, std::nullopt}, false,
       "The sign-in to the proxy server " + proxy + " was cancelled.",
       wrong + "; the proxy login was cancelled"},
      {"nobody to ask", {}, true,
       "The proxy server " + proxy + " asks for a user name and password, and none were given (" + demand + ")",
       demand + "; no user name and password to answer it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearProxyCredentials();
    if (c.nobodyToAsk) ProxyLoginDialogProc = nullptr;
    const bool cancelled = !c.nobodyToAsk;
    Answers = c.answers;
    try {
      const Posted posted = Post();
      EXPECT_FALSE(cancelled) << "a cancel gave status " << posted.status;
      EXPECT_EQ(posted.status, 0);
      EXPECT_EQ(posted.statusText, c.text);
    } catch (const EProxyLoginCancelled& e) {
      EXPECT_TRUE(cancelled);
      EXPECT_EQ(std::string(e.what()), c.text);
    }
    Answers = c.answers;
    try {
      Download();
      ADD_FAILURE() << "the download went through";
    } catch (const EException& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
      EXPECT_EQ(ProxyLoginCancelled(std::current_exception()), cancelled);
    }
    EXPECT_NE(Log().find("Proxy " + proxy + " refused the request: " + c.logged), std::string::npos) << Log();
  }
  EXPECT_EQ(Arrived(), 0u);
}

// A call with a second address to fall back on and a retry box to offer: the cancel ends it at once.
TEST_F(ProxyLoginTest, ACancelledQuestionEndsTheCallWithoutAnotherAddressOrARetry) {
  int boxes = 0;
  rt::CreateMessageDialogProc = [&boxes](const rt::TMessageDialogRequest&) {
    ++boxes;
    return rt::mrRetry;
  };
  struct TRestore {
    ~TRestore() { rt::CreateMessageDialogProc = nullptr; }
  } restore;
  test::TTestProxy client;
  client.URL = server.Url("/soap") + "\r\n" + server.Url("/soap");
  Answers = {std::nullopt, TAnswer{"ann", "s3cret"}};
  EXPECT_THROW(client.GetEulaLinks("p", "en"), EProxyLoginCancelled);
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(Arrived(), 0u);
}

// Stored credentials the proxy turns down, with nobody to ask again (a run without a window).
// Requests that went out together meet the proxy's demand one after the other, each waiting for the
// question another asks: one Cancel answers them all, and only a request sent after it asks again.
TEST_F(ProxyLoginTest, OneCancelAnswersEveryRequestSentBeforeIt) {
  auto sent = [this] {
    InternetRequestSettings settings;
    settings.Url = server.Url("/file");
    auto request = std::make_unique<InternetRequest>(settings);
    request->Send();
    EXPECT_EQ(request->StatusCode(), 407);
    return request;
  };
  auto cancelled = [](InternetRequest& request) {
    try {
      ProxyCredentialsRenewed(request);
    } catch (const EProxyLoginCancelled& e) {
      return std::string(e.what());
    }
    return std::string("not cancelled");
  };
  const std::string text = "The sign-in to the proxy server " + proxy_->Address() + " was cancelled.";
  auto first = sent();
  auto second = sent();
  EXPECT_EQ(cancelled(*first), text);
  EXPECT_EQ(cancelled(*second), text);
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_NE(Log().find("the proxy login it waited for was cancelled"), std::string::npos) << Log();
  auto later = sent();
  EXPECT_EQ(cancelled(*later), text);
  EXPECT_EQ(Questions.size(), 2u);
}

TEST_F(ProxyLoginTest, RefusedStoredCredentialsWithNobodyToAskSayTheyWereRefused) {
  bool offered = false;
  ProxyLoginDialogProc = [&offered](std::string_view, std::string_view, bool, std::string& userName,
                                    std::string& password) {
    if (std::exchange(offered, true)) return TProxyLoginAnswer::NobodyToAsk;
    userName = "ann";
    password = "stale";
    return TProxyLoginAnswer::Given;
  };
  const Posted posted = Post();
  EXPECT_EQ(posted.status, 0);
  EXPECT_EQ(posted.statusText,
            "The proxy server " + proxy_->Address() + " refused the user name or password (401 Unauthorized)");
  EXPECT_EQ(Log().find("stale"), std::string::npos);
}

TEST(InternetProxyList, TheEntryOfTheSchemeOrAnUnnamedOne) {
  struct Case {
    const char* list;
    const char* scheme;
    const char* proxy;
  } cases[] = {
      {"myproxy:8080", "http", "myproxy:8080"},
      {"myproxy:8080", "https", "myproxy:8080"},
      {"http=web:3128;https=secure:3129 ftp=other:21", "https", "secure:3129"},
      {"HTTP=web:3128", "http", "web:3128"},
      {"ftp=other:21", "http", ""},
      {"ftp=other:21 fallback:80", "http", "fallback:80"},
      {"", "http", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(win::InternetProxyForScheme(c.list, c.scheme), c.proxy) << c.list;
}

}  // namespace
}  // namespace ws
