#pragma once
// A vault server on the loopback for the LAN query's tests: replies made by hand and a responder that
// answers the first query it hears.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/system/UdpSocket.h"
#include "vault/client/BroadcastUtilities.h"

namespace quenor::vault::test {

using TBytes = std::vector<std::uint8_t>;

// A reply to command naming host at 127.0.0.1, ports 9780 and (complete) 9443.
inline TBytes Reply(const std::string& command, const std::string& host, bool complete) {
  TUDPOutMessage reply(command);
  reply.WriteString(host);
  reply.WriteString("127.0.0.1");
  reply.WriteInteger(9780);
  if (complete) reply.WriteInteger(9443);
  return reply.Bytes();
}

// A server on the loopback that answers the first query with the datagrams given.
class Responder {
 public:
  explicit Responder(std::vector<TBytes> answers) : answers_(std::move(answers)) {
    socket_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] {
      if (!socket_.Readable(std::chrono::seconds(5))) return;
      auto query = socket_.Receive(MaxUDPMessageSize);
      TUDPInMessage message;
      message.Assign(query.Bytes);
      command_ = message.Command();
      for (const auto& answer : answers_) socket_.SendTo(answer, "127.0.0.1", query.SenderPort);
    });
  }
  ~Responder() { thread_.join(); }
  std::uint16_t Port() const { return socket_.LocalPort(); }
  // The query's command; read once the query is over.
  std::string Command() {
    thread_.join();
    thread_ = std::thread([] {});
    return command_;
  }

 private:
  win::TUdpSocket socket_;
  std::vector<TBytes> answers_;
  std::string command_;
  std::thread thread_;
};

inline TBroadcastSettings ToLoopback(std::uint16_t port, std::chrono::milliseconds window) {
  return {.LocalPort = 0, .Destination = "127.0.0.1", .DestinationPort = port, .Window = window};
}

}  // namespace quenor::vault::test
