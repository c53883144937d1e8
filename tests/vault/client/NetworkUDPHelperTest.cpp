/*
 * Pins down the bytes of the UDP discovery messages and then checks which datagrams count as a
 * reply. A message is a row of fields, each a tag byte followed by its value, and the first field
 * is the command, written as a string. Writing is compared byte by byte, reading by a round trip,
 * and ReadDiscoveryReply by a table of good and damaged datagrams.
 */
#include <gtest/gtest.h>

#include "tests/vault/client/UdpResponder.h"
#include "vault/client/NetworkUDPHelper.h"

namespace quenor::vault {
namespace {

using test::TBytes;

TEST(NetworkUDPHelperTest, FieldsAreATagAndTheirLittleEndianValue) {
  struct Case {
    std::string Name;
    void (*Write)(TUDPOutMessage&);
    TBytes Field;
  };
  // 20003 is 0x4E23, so tag 04 is followed by 23 4E 00 00. A string has a four-byte length before
  // its text, counted after conversion: the two UTF-8 bytes C3 A9 become the single byte E9, with
  // length 1.
  const Case cases[] = {
      {"integer", [](TUDPOutMessage& m) { m.WriteInteger(20003); }, {0x04, 0x23, 0x4E, 0x00, 0x00}},
      {"string", [](TUDPOutMessage& m) { m.WriteString("abc"); }, {0x06, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'}},
      {"ansi text", [](TUDPOutMessage& m) { m.WriteString("\xC3\xA9"); }, {0x06, 0x01, 0x00, 0x00, 0x00, 0xE9}},
      {"boolean", [](TUDPOutMessage& m) { m.WriteBoolean(true); }, {0x00, 0x01}},
      {"byte", [](TUDPOutMessage& m) { m.WriteByte(7); }, {0x01, 0x07}},
      {"int64", [](TUDPOutMessage& m) { m.WriteInt64(-2); }, {0x05, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"double", [](TUDPOutMessage& m) { m.WriteDouble(1.0); }, {0x03, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
  };
  for (const auto& c : cases) {
    TUDPOutMessage message("");
    c.Write(message);
    // Skips the field of the empty command: one tag byte and four length bytes, with no text.
    TBytes field(message.Bytes().begin() + 5, message.Bytes().end());
    EXPECT_EQ(field, c.Field) << c.Name;
  }
}

TEST(NetworkUDPHelperTest, FieldsReadBackAndAWrongKindRaises) {
  TUDPOutMessage out("QueryQuenorVault");
  out.WriteString("h\xC3\xA9");
  out.WriteDateTime(45000.5);
  out.WriteInteger(-7);
  TUDPInMessage in;
  in.Assign(out.Bytes());
  EXPECT_EQ(in.Command(), "QueryQuenorVault");
  EXPECT_EQ(in.ReadString(), "h\xC3\xA9");
  // Kept so that the date can be read afterwards, however far the failed read has moved.
  const auto position = in.StreamPos();
  std::string error;
  try {
    in.ReadInteger();
  } catch (const rt::Exception& raised) {
    error = raised.what();
  }
  EXPECT_EQ(error, "Invalid data type.");
  in.Seek(position);
  EXPECT_DOUBLE_EQ(in.ReadDateTime(), 45000.5);
  EXPECT_EQ(in.ReadInteger(), -7);
  // The message is used up here, and reading past its end raises as well.
  EXPECT_THROW(in.ReadInteger(), rt::Exception);
}

// A reply to command naming vault1 at 10.0.0.5, ports 9780 and (complete) 9443.
TBytes VaultReply(const std::string& command, bool complete) {
  TUDPOutMessage reply(command);
  reply.WriteString("vault1");
  reply.WriteString("10.0.0.5");
  reply.WriteInteger(9780);
  // Without the last port the reply ends one field early, which makes the truncated case.
  if (complete) reply.WriteInteger(9443);
  return reply.Bytes();
}

// A string field whose length says Length, followed by two bytes.
TBytes WithStringLength(std::int32_t Length) {
  TBytes bytes = VaultReply("QueryQuenorVault", false);
  // Keeps the command field alone: 5 bytes of tag and length plus 16 letters make 21.
  bytes.resize(5 + std::string("QueryQuenorVault").size());
  bytes.push_back(0x06);
  // The conversion to unsigned comes before the shift, so a negative length gives plain two's
  // complement bytes: -5 becomes FB FF FF FF.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(Length) >> (8 * i)));
  bytes.insert(bytes.end(), {'x', 'y'});
  return bytes;
}

TEST(NetworkUDPHelperTest, OnlyCompleteRepliesToTheQueryAreTaken) {
  TBytes oversized = VaultReply("QueryQuenorVault", true);
  // The front still holds a complete reply, so only the size can be the reason for refusing it.
  oversized.resize(600, 0);
  TBytes integerFirst{0x04, 0x01, 0x00, 0x00, 0x00};
  struct Case {
    std::string Name;
    TBytes Datagram;
    bool Taken;
  };
  // "QueryQuenorVaultInternal" begins with the query, so comparing only a prefix would accept it.
  // The two bad lengths must be refused with just two bytes left to read, and by a false result,
  // not an exception.
  const Case cases[] = {
      {"valid", VaultReply("QueryQuenorVault", true), true},
      {"another command", VaultReply("QueryQuenorVaultInternal", true), false},
      {"command in another case", VaultReply("queryquenorvault", true), false},
      {"truncated", VaultReply("QueryQuenorVault", false), false},
      {"over 512 bytes", oversized, false},
      {"integer first", integerFirst, false},
      {"negative length", WithStringLength(-5), false},
      {"huge length", WithStringLength(0x7FFFFFFF), false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    TConnectionParameters params;
    EXPECT_EQ(ReadDiscoveryReply(c.Datagram, "QueryQuenorVault", params), c.Taken) << c.Name;
    if (c.Taken) {
      EXPECT_EQ(params.HostName, "vault1");
      EXPECT_EQ(params.HostAddr, "10.0.0.5");
      EXPECT_EQ(params.HttpPort, 9780);
      EXPECT_EQ(params.HttpsPort, 9443);
    }
  }
}

}  // namespace
}  // namespace quenor::vault
