#include "webservices/xml/XMLFileReader.h"

#include <cstdint>
#include <vector>

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "webservices/http/ReplyText.h"

namespace ws {

TXMLFileReader::TXMLFileReader(std::string_view InFileName) {
  try {
    const std::vector<std::uint8_t> bytes = rt::ReadFileBytes(InFileName);
    fFile.str(std::string(bytes.begin(), bytes.end()));
    fOpened = true;
  } catch (const rt::Exception&) {
    // Raised at the first read instead, as for a text file that did not open.
  }
}

bool TXMLFileReader::GetLine(std::string& S) {
  // The class library's input/output error for a text file that is not open.
  if (!fOpened) throw rt::Exception("I/O error 103");
  S.clear();
  if (!std::getline(fFile, S)) return true;
  if (!S.empty() && S.back() == '\r') S.pop_back();
  if (!IsValidUtf8(S)) S = win::AnsiToUtf8(S);
  ++FIndex;
  return false;
}

}  // namespace ws
