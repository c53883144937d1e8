/*
 * Finds vault servers by sending one datagram and collecting the replies. QueryBroadcast asks the
 * network gate, prepares a socket and sends the message with the host name; Listen then polls that
 * socket on the same thread and passes each reply that parses to the handler.
 */
#include "vault/client/BroadcastUtilities.h"

#include <unistd.h>

#include "platform/core/system/UdpSocket.h"
#include "runtime/host/NetworkActivityMonitor.h"

namespace quenor::vault {
namespace {

std::string LocalHostName() {
  // The zeroed buffer and the size less one keep the name terminated even if it is cut short.
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

void Listen(win::TUdpSocket& Socket, std::string_view Message, const TBroadcastResponseHandler& Handler,
            const TBroadcastSettings& Settings, const std::atomic<bool>* Terminated) {
  const auto start = std::chrono::steady_clock::now();
  // The one-millisecond poll keeps the stop flag and the window checked while the network is
  // silent; a null Terminated leaves only the window.
  while (!(Terminated && *Terminated) && std::chrono::steady_clock::now() - start <= Settings.Window) {
    if (!Socket.Readable(std::chrono::milliseconds(1))) continue;
    while (Socket.Readable(std::chrono::microseconds(1))) {
      TConnectionParameters params;
      if (ReadDiscoveryReply(Socket.Receive(MaxUDPMessageSize).Bytes, Message, params) && Handler) Handler(params);
    }
  }
}

}  // namespace

void QueryBroadcast(std::string_view Message, bool UseMulticast, const TBroadcastResponseHandler& Handler,
                    const TBroadcastSettings& Settings, const std::atomic<bool>* Terminated) {
  auto gate = rt::GetNetworkActivityMonitor();
  // A refusal returns before FinishActivity, which is thus called only for granted activity.
  if (!gate->AllowActivity(Settings.Area, true)) return;
  try {
    win::TUdpSocket socket;
    // Must precede Bind, so that queries running at once can share LocalPort.
    socket.SetReuseAddress();
    if (UseMulticast)
      socket.SetMulticast(10, false);
    else
      socket.SetBroadcast();
    socket.Bind("0.0.0.0", Settings.LocalPort);
    TUDPOutMessage query(Message);
    query.WriteString(LocalHostName());
    const std::string destination =
        !Settings.Destination.empty() ? Settings.Destination : UseMulticast ? "224.0.141.142" : "255.255.255.255";
    socket.SendTo(query.Bytes(), destination, Settings.DestinationPort);
    Listen(socket, Message, Handler, Settings, Terminated);
  } catch (const win::EWinSockError&) {
    // A network without sockets hears no server.
  }
  gate->FinishActivity();
}

}  // namespace quenor::vault
