#pragma once
// An IPv4 UDP socket over the host's sockets, with the socket library's error numbers and message:
// a failed call raises EWinSockError "Windows socket error: <text> (<number>), on API '<call>'", except
// would-block (10035), which is no error.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace win {

inline constexpr int WSAEWOULDBLOCK = 10035;

class EWinSockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The socket library's number for a host error number.
int WinSockErrorOf(int HostError);

struct TUdpDatagram {
  // Longer than the receive buffer: the datagram counts as empty.
  std::vector<std::uint8_t> Bytes;
  std::string SenderAddress;
  std::uint16_t SenderPort = 0;
};

class TUdpSocket {
 public:
  TUdpSocket();
  ~TUdpSocket();
  TUdpSocket(const TUdpSocket&) = delete;
  TUdpSocket& operator=(const TUdpSocket&) = delete;

  void SetReuseAddress();
  void SetBroadcast();
  void SetMulticast(int TimeToLive, bool Loop);
  // "0.0.0.0" for any local address; port 0 lets the system choose.
  void Bind(std::string_view Address, std::uint16_t Port);
  std::uint16_t LocalPort() const;
  // The result is not checked: a lost datagram is a query nobody answers.
  void SendTo(const std::vector<std::uint8_t>& Bytes, std::string_view Address, std::uint16_t Port);
  // Whether a datagram waits, within Timeout.
  bool Readable(std::chrono::microseconds Timeout);
  // One datagram of at most MaxSize bytes; a longer one, or a failed receive, gives no bytes.
  TUdpDatagram Receive(std::size_t MaxSize);

 private:
  int FSocket = -1;
};

}  // namespace win
