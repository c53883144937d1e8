/*
 * Writes and reads datagrams made of tagged fields, and decodes a server's discovery reply from
 * one. TUDPOutMessage appends fields to a byte buffer; TUDPInMessage walks such a buffer with a
 * position that each successful read moves on. Fields carry no names, so a reader must ask for
 * them in the order they were written. ReadDiscoveryReply turns read failures into false.
 */
#include "vault/client/NetworkUDPHelper.h"

#include <bit>
#include <cstring>

#include "platform/core/text/Text.h"

namespace quenor::vault {
namespace {

static_assert(std::endian::native == std::endian::little, "datagram numbers are written as the host holds them");

}  // namespace

TUDPOutMessage::TUDPOutMessage(std::string_view Command) { WriteString(Command); }

// Puts the tag byte before the raw value: WriteInteger(80) adds 04 50 00 00 00, five bytes.
void TUDPOutMessage::Append(TUDPFieldKind Kind, const void* Data, std::size_t Size) {
  FStream.push_back(static_cast<std::uint8_t>(Kind));
  const auto* bytes = static_cast<const std::uint8_t*>(Data);
  FStream.insert(FStream.end(), bytes, bytes + Size);
}

void TUDPOutMessage::WriteBoolean(bool Data) {
  const std::uint8_t value = Data ? 1 : 0;
  Append(TUDPFieldKind::Boolean, &value, 1);
}
void TUDPOutMessage::WriteByte(std::uint8_t Data) { Append(TUDPFieldKind::Byte, &Data, 1); }
void TUDPOutMessage::WriteDateTime(double Data) { Append(TUDPFieldKind::DateTime, &Data, sizeof Data); }
void TUDPOutMessage::WriteDouble(double Data) { Append(TUDPFieldKind::Double, &Data, sizeof Data); }
void TUDPOutMessage::WriteInt64(std::int64_t Data) { Append(TUDPFieldKind::Int64, &Data, sizeof Data); }
void TUDPOutMessage::WriteInteger(std::int32_t Data) { Append(TUDPFieldKind::Integer, &Data, sizeof Data); }
void TUDPOutMessage::WriteString(std::string_view Data) { WriteStringAnsi(win::Utf8ToAnsi(Data)); }

// The length counts ANSI bytes, not characters of the UTF-8 source, and has no tag of its own:
// "AB" becomes 06 02 00 00 00 41 42.
void TUDPOutMessage::WriteStringAnsi(std::string_view Data) {
  const auto length = static_cast<std::int32_t>(Data.size());
  Append(TUDPFieldKind::String, &length, sizeof length);
  FStream.insert(FStream.end(), Data.begin(), Data.end());
}

void TUDPInMessage::Assign(std::vector<std::uint8_t> Bytes) {
  FStream = std::move(Bytes);
  FPosition = 0;
  FCommand.clear();
  try {
    // Reading the command here leaves the position at the first field after it, where the caller
    // goes on.
    FCommand = ReadString();
  } catch (const rt::Exception&) {
    FCommand.clear();
  }
}

void TUDPInMessage::ReadBytes(void* Data, std::size_t Size) {
  // Testing Size first keeps the subtraction from wrapping below zero. The second test also
  // catches a position that Seek put past the end.
  if (Size > FStream.size() || FPosition > FStream.size() - Size) throw rt::Exception("Stream read error");
  std::memcpy(Data, FStream.data() + FPosition, Size);
  FPosition += Size;
}

void TUDPInMessage::ReadField(TUDPFieldKind Kind, void* Data, std::size_t Size) {
  std::uint8_t tag = 0;
  ReadBytes(&tag, 1);
  // The tag is already consumed when this throws, so a caller that wants to try another kind must
  // Seek back first.
  if (tag != static_cast<std::uint8_t>(Kind)) throw rt::Exception("Invalid data type.");
  ReadBytes(Data, Size);
}

bool TUDPInMessage::ReadBoolean() {
  std::uint8_t value = 0;
  ReadField(TUDPFieldKind::Boolean, &value, 1);
  return value != 0;
}

std::uint8_t TUDPInMessage::ReadByte() {
  std::uint8_t value = 0;
  ReadField(TUDPFieldKind::Byte, &value, 1);
  return value;
}

double TUDPInMessage::ReadDateTime() {
  double value = 0;
  ReadField(TUDPFieldKind::DateTime, &value, sizeof value);
  return value;
}

double TUDPInMessage::ReadDouble() {
  double value = 0;
  ReadField(TUDPFieldKind::Double, &value, sizeof value);
  return value;
}

std::int64_t TUDPInMessage::ReadInt64() {
  std::int64_t value = 0;
  ReadField(TUDPFieldKind::Int64, &value, sizeof value);
  return value;
}

std::int32_t TUDPInMessage::ReadInteger() {
  std::int32_t value = 0;
  ReadField(TUDPFieldKind::Integer, &value, sizeof value);
  return value;
}

// A length outside the datagram (negative, or longer than what is left) is a malformed field.
std::string TUDPInMessage::ReadStringAnsi() {
  std::int32_t length = 0;
  ReadField(TUDPFieldKind::String, &length, sizeof length);
  // Checked before the string is allocated, so a tiny datagram claiming two billion bytes costs no
  // memory. The length was just read, so the position is within the stream and the subtraction
  // cannot wrap.
  if (length < 0 || static_cast<std::size_t>(length) > FStream.size() - FPosition)
    throw rt::Exception("Stream read error");
  std::string text(static_cast<std::size_t>(length), '\0');
  ReadBytes(text.data(), text.size());
  return text;
}

std::string TUDPInMessage::ReadString() { return win::AnsiToUtf8(ReadStringAnsi()); }

bool ReadDiscoveryReply(std::vector<std::uint8_t> Datagram, std::string_view Command,
                        TConnectionParameters& Params) {
  if (Datagram.size() > MaxUDPMessageSize) return false;
  TUDPInMessage message;
  message.Assign(std::move(Datagram));
  // A malformed first field leaves the command empty; without the first test it would match an
  // empty Command.
  if (message.Command().empty() || message.Command() != Command) return false;
  try {
    // Read into a local first, so Params stays unchanged when a later field is missing or of the
    // wrong kind.
    TConnectionParameters read;
    read.HostName = message.ReadString();
    read.HostAddr = message.ReadString();
    read.HttpPort = message.ReadInteger();
    read.HttpsPort = message.ReadInteger();
    Params = std::move(read);
    return true;
  } catch (const rt::Exception&) {
    return false;
  }
}

}  // namespace quenor::vault
