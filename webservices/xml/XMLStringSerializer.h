#pragma once
// XML text in memory: Buffer receives all output and holds the input still to be read.
#include <string>
#include <string_view>

#include "webservices/xml/XMLTextSerializer.h"

namespace ws {

class TXMLStringSerializer : public Serializable<TXMLStringSerializer, TXMLTextSerializer> {
 public:
  static constexpr std::string_view ClassName = "TXMLStringSerializer";
  explicit TXMLStringSerializer(std::string_view Text = {}) : Buffer(Text) {}

  // S and CR LF.
  bool PutLine(std::string_view S) override;
  bool Write(std::string_view S) override;
  // The text up to the next line feed, without trailing carriage returns; true when nothing was left.
  bool GetLine(std::string& S) override;

  std::string Buffer;

 private:
  // Input is taken from the front of Buffer without moving the rest each time.
  std::size_t fReadPos = 0;
};

}  // namespace ws
