#pragma once
// XML text read from a file line by line. A file that cannot be opened raises at the first read.
#include <sstream>
#include <string>
#include <string_view>

#include "webservices/xml/XMLTextSerializer.h"

namespace ws {

class TXMLFileReader : public Serializable<TXMLFileReader, TXMLTextSerializer> {
 public:
  static constexpr std::string_view ClassName = "TXMLFileReader";
  // InFileName: a Windows path.
  explicit TXMLFileReader(std::string_view InFileName);

  // Lines are UTF-8; a line that is not is read as Windows-1252. True at the end of the file.
  bool GetLine(std::string& S) override;

 private:
  bool fOpened = false;
  std::istringstream fFile;
};

}  // namespace ws
