#pragma once
// The datagrams of LAN server discovery: a sequence of typed fields, each a tag byte and its value
// (numbers little-endian, texts in the ANSI code page behind a 4-byte length), the first always the
// command text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/diagnostics/Exception.h"

namespace quenor::vault {

// The most a received datagram may hold; a longer one is no datagram at all.
inline constexpr std::size_t MaxUDPMessageSize = 512;

enum class TUDPFieldKind : std::uint8_t { Boolean, Byte, DateTime, Double, Integer, Int64, String };

class TCustomUDPMessage {
 public:
  const std::vector<std::uint8_t>& Bytes() const { return FStream; }

 protected:
  std::vector<std::uint8_t> FStream;
};

class TUDPOutMessage : public TCustomUDPMessage {
 public:
  explicit TUDPOutMessage(std::string_view Command);
  void WriteBoolean(bool Data);
  void WriteByte(std::uint8_t Data);
  void WriteDateTime(double Data);
  void WriteDouble(double Data);
  void WriteInt64(std::int64_t Data);
  void WriteInteger(std::int32_t Data);
  // UTF-8 text, written in the ANSI code page.
  void WriteString(std::string_view Data);
  // ANSI text, written unchanged.
  void WriteStringAnsi(std::string_view Data);

 private:
  void Append(TUDPFieldKind Kind, const void* Data, std::size_t Size);
};

// A received datagram. A read of a field of another kind raises "Invalid data type."; a read past the
// end raises too.
class TUDPInMessage : public TCustomUDPMessage {
 public:
  // The datagram's bytes and its command; a malformed first field leaves the command empty.
  void Assign(std::vector<std::uint8_t> Bytes);
  const std::string& Command() const { return FCommand; }
  bool ReadBoolean();
  std::uint8_t ReadByte();
  double ReadDateTime();
  double ReadDouble();
  std::int64_t ReadInt64();
  std::int32_t ReadInteger();
  std::string ReadStringAnsi();
  // The text in UTF-8.
  std::string ReadString();
  std::size_t StreamPos() const { return FPosition; }
  void Seek(std::size_t APosition) { FPosition = APosition; }

 private:
  void ReadField(TUDPFieldKind Kind, void* Data, std::size_t Size);
  void ReadBytes(void* Data, std::size_t Size);

  std::string FCommand;
  std::size_t FPosition = 0;
};

// One server's answer to a discovery query.
struct TConnectionParameters {
  std::string HostName;
  std::string HostAddr;
  std::int32_t HttpPort = 0;
  std::int32_t HttpsPort = 0;
};

// The reply to the query Command read from a datagram; false for another command or a malformed reply.
bool ReadDiscoveryReply(std::vector<std::uint8_t> Datagram, std::string_view Command,
                        TConnectionParameters& Params);

}  // namespace quenor::vault
