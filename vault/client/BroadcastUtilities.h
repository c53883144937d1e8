#pragma once
// Vault servers on the local network answer a discovery query: the query datagram goes out once, then
// replies are read until the listening window closes or the caller asks to stop. Each query owns its
// socket, so queries may run at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/host/NetworkActivityMonitor.h"
#include "vault/client/NetworkUDPHelper.h"

namespace quenor::vault {

using TBroadcastResponseHandler = std::function<void(const TConnectionParameters& AParams)>;

// Where a query listens and sends; tests point both at the loopback.
struct TBroadcastSettings {
  std::uint16_t LocalPort = 20003;
  // Empty: 224.0.141.142 with multicast, 255.255.255.255 without.
  std::string Destination;
  std::uint16_t DestinationPort = 20004;
  std::chrono::milliseconds Window{5000};
  // The network activity the gate is asked for.
  rt::TAllowedNetworkArea Area = rt::TAllowedNetworkArea::anaQuenorVault;
};

// The query on the calling thread, the handler called for each whole reply to Message in the order
// read. Nothing is sent when the network gate refuses the settings' area; socket failures end the query
// quietly.
void QueryBroadcast(std::string_view Message, bool UseMulticast, const TBroadcastResponseHandler& Handler,
                    const TBroadcastSettings& Settings = {}, const std::atomic<bool>* Terminated = nullptr);

}  // namespace quenor::vault
