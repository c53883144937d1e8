/*
 * Wraps one IPv4 datagram socket, owned from construction to destruction. Set-up calls turn a host
 * failure into an exception carrying the translated number, while sending, waiting and receiving
 * report failure quietly or not at all. The socket is blocking, so a caller that must not hang
 * asks whether it is readable before receiving.
 */
#include "platform/core/system/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace win {
namespace {

// The socket library numbers the host's errors 10000 above their Berkeley numbers.
constexpr std::pair<int, int> Errors[] = {
    {EWOULDBLOCK, 10035}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {EACCES, 10013}, {EINVAL, 10022},
    {EMFILE, 10024},      {ENETUNREACH, 10051}, {EHOSTUNREACH, 10065}, {ECONNREFUSED, 10061},
};

void Check(bool Ok, std::string_view Call) {
  if (Ok) return;
  // Saved first, since the calls that build the message may change errno.
  const int host = errno;
  const int code = WinSockErrorOf(host);
  if (code == WSAEWOULDBLOCK) return;
  throw EWinSockError("Windows socket error: " + std::string(std::strerror(host)) + " (" + std::to_string(code) +
                      "), on API '" + std::string(Call) + "'");
}

// Accepts dotted IPv4 text only, no host names. Bad text raises error 10022 named "Bind" even when
// it came from SendTo, so SendTo can throw although its send result is ignored.
sockaddr_in AddressOf(std::string_view Address, std::uint16_t Port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(Port);
  if (inet_pton(AF_INET, std::string(Address).c_str(), &address.sin_addr) != 1) {
    errno = EINVAL;
    Check(false, "Bind");
  }
  return address;
}

void SetOption(int Socket, int Level, int Name, int Value) {
  Check(setsockopt(Socket, Level, Name, &Value, sizeof Value) == 0, "SetSockOpt");
}

}  // namespace

int WinSockErrorOf(int HostError) {
  for (const auto& [host, code] : Errors)
    if (host == HostError) return code;
  // An error outside the table is just shifted: host error 1 gives 10001.
  return 10000 + HostError;
}

TUdpSocket::TUdpSocket() { Check((FSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) >= 0, "Socket"); }

TUdpSocket::~TUdpSocket() {
  if (FSocket >= 0) close(FSocket);
}

void TUdpSocket::SetReuseAddress() { SetOption(FSocket, SOL_SOCKET, SO_REUSEADDR, 1); }
void TUdpSocket::SetBroadcast() { SetOption(FSocket, SOL_SOCKET, SO_BROADCAST, 1); }

void TUdpSocket::SetMulticast(int TimeToLive, bool Loop) {
  SetOption(FSocket, IPPROTO_IP, IP_MULTICAST_TTL, TimeToLive);
  SetOption(FSocket, IPPROTO_IP, IP_MULTICAST_LOOP, Loop ? 1 : 0);
}

void TUdpSocket::Bind(std::string_view Address, std::uint16_t Port) {
  const sockaddr_in address = AddressOf(Address, Port);
  Check(bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "Bind");
}

// Gives 0 instead of raising on failure; after binding to port 0 it tells which port the system
// chose.
std::uint16_t TUdpSocket::LocalPort() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

void TUdpSocket::SendTo(const std::vector<std::uint8_t>& Bytes, std::string_view Address, std::uint16_t Port) {
  const sockaddr_in address = AddressOf(Address, Port);
  [[maybe_unused]] const auto sent =
      sendto(FSocket, Bytes.data(), Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

bool TUdpSocket::Readable(std::chrono::microseconds Timeout) {
  pollfd entry{FSocket, POLLIN, 0};
  // Rounds up so that a short wait does not become none: 1500 microseconds wait 2 ms, and 1 waits
  // 1 ms. A result below zero makes poll wait without limit.
  const int millis = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(Timeout).count());
  // A timeout, a failed poll and one interrupted by a signal all give false.
  return poll(&entry, 1, millis) > 0 && (entry.revents & POLLIN);
}

TUdpDatagram TUdpSocket::Receive(std::size_t MaxSize) {
  TUdpDatagram datagram;
  std::vector<std::uint8_t> buffer(MaxSize);
  sockaddr_in sender{};
  socklen_t length = sizeof sender;
  // MSG_TRUNC makes the host return the datagram's full length: 1500 bytes arriving for a MaxSize
  // of 512 return 1500, which exposes the cut.
  const auto received =
      recvfrom(FSocket, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&sender), &length);
  // An oversized datagram is already taken off the queue and lost. An empty one also returns here,
  // without its sender.
  if (received <= 0 || static_cast<std::size_t>(received) > MaxSize) return datagram;
  buffer.resize(static_cast<std::size_t>(received));
  datagram.Bytes = std::move(buffer);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
  datagram.SenderAddress = text;
  datagram.SenderPort = ntohs(sender.sin_port);
  return datagram;
}

}  // namespace win
