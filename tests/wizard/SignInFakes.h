#pragma once
// The services the sign-in dialog meets, on one loopback server: the portal (its login answer and the
// addresses it hands out), the identity service's single-sign-on settings and the wait service, which
// holds each poll until the test releases the poll's token or answers it with a status of its choice.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "tests/portal/FakePortal.h"
#include "tests/webservices/LoopbackServer.h"

namespace quenor::wizard::test {

class FakeSignInServices {
 public:
  FakeSignInServices() {
    server.On("/portal/", [this](const httplib::Request& request, httplib::Response& response) {
      Portal(request, response);
    });
    server.On("/ids/", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(lock_);
      response.set_content(portal::test::Envelope("<QueryUserSAMLSettingsResponse><Settings><Status>" + SSOStatus +
                                                  "</Status><SettingsGUID>" + SSOSettingsGUID +
                                                  "</SettingsGUID></Settings></QueryUserSAMLSettingsResponse>"),
                           "text/xml");
    });
    server.On("/wait", [this](const httplib::Request& request, httplib::Response& response) {
      Wait(request, response);
    });
  }
  // Every held call is let go, so the server's threads end.
  ~FakeSignInServices() { Close(); }

  void Close() {
    {
      std::lock_guard lock(lock_);
      closing_ = true;
    }
    changed_.notify_all();
  }
  std::string PortalURL() const { return server.Url("/portal"); }
  std::string IdentityURL() const { return server.Url("/ids") + "/?cls=soap"; }
  std::string WaitURL() const { return server.Url("/wait"); }

  // Posing the services; set before the dialog calls.
  void SetLoginReply(const std::string& result) {
    std::lock_guard lock(lock_);
    loginResult_ = result;
  }
  void SetServiceURL(const std::string& name, const std::string& url) {
    std::lock_guard lock(lock_);
    serviceURLs_[name] = url;
  }
  // The portal holds its answer for the wait address until Close.
  void HoldWaitAddress() {
    std::lock_guard lock(lock_);
    holdWaitAddress_ = true;
  }
  // The next polls' answers in turn; once they are used up, polls are held until released.
  void QueueWaitReply(int status, const std::string& body) {
    std::lock_guard lock(lock_);
    waitReplies_.push_back({status, body});
  }
  // Answers the held poll of the token (and later ones of it) with the session.
  void Release(const std::string& token, const std::string& sessionID) {
    {
      std::lock_guard lock(lock_);
      released_[token] = sessionID;
    }
    changed_.notify_all();
  }
  // Waits until polls or calls for the wait address have been held this many times in all.
  void AwaitHeld(int count) {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return heldInAll_ >= count || closing_; });
  }
  // The tokens of the polls received, in order.
  std::vector<std::string> PolledTokens() const {
    std::lock_guard lock(lock_);
    return polledTokens_;
  }
  std::vector<ws::test::RecordedRequest> Requests() const { return server.Requests(); }

  // Runs on the server's thread while the login waits for its answer; set before the dialog calls.
  std::function<void()> OnLogin;
  std::string SSOStatus = "Exists";
  std::string SSOSettingsGUID = "SETTINGS-7";

 private:
  void Portal(const httplib::Request& request, httplib::Response& response) {
    const std::string action = request.get_header_value("SOAPAction");
    if (action == "Login" && OnLogin) OnLogin();
    std::unique_lock lock(lock_);
    if (action == "Login") {
      response.set_content(portal::test::Envelope("<LoginResponse xmlns=\"http://portal.quenor.com/\"><Message/>"
                                                  "<LoginResult>" + loginResult_ + "</LoginResult></LoginResponse>"),
                           "text/xml");
      return;
    }
    std::smatch name;
    std::regex_search(request.body, name, std::regex("<ServiceName>([^<]*)</ServiceName>"));
    if (name[1] == "ActionWaitServiceURL" && holdWaitAddress_) {
      ++heldInAll_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return closing_; });
    }
    const auto url = serviceURLs_.find(name[1]);
    response.set_content(portal::test::Envelope("<GetPRT_GlobalServiceUrlResponse><Message/><ServiceURL>" +
                                                (url == serviceURLs_.end() ? "" : url->second) +
                                                "</ServiceURL></GetPRT_GlobalServiceUrlResponse>"),
                         "text/xml");
  }

  void Wait(const httplib::Request& request, httplib::Response& response) {
    const auto json = nlohmann::json::parse(request.body, nullptr, false);
    const std::string token = json.is_object() ? json.value("token", "") : "";
    std::unique_lock lock(lock_);
    polledTokens_.push_back(token);
    if (!waitReplies_.empty()) {
      const auto [status, body] = waitReplies_.front();
      waitReplies_.pop_front();
      response.status = status;
      response.set_content(body, "application/json");
      return;
    }
    ++heldInAll_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return closing_ || released_.count(token) > 0; });
    if (closing_) return;
    response.set_content(nlohmann::json{{"actionResult", released_[token]}}.dump(), "application/json");
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  bool closing_ = false;
  int heldInAll_ = 0;
  bool holdWaitAddress_ = false;
  std::string loginResult_ = "<Success>true</Success>";
  std::map<std::string, std::string> serviceURLs_;
  std::deque<std::pair<int, std::string>> waitReplies_;
  std::map<std::string, std::string> released_;
  std::vector<std::string> polledTokens_;
  // Last: it stops, and waits for its handlers, before anything they use is gone.
  ws::test::LoopbackServer server;
};

}  // namespace quenor::wizard::test
