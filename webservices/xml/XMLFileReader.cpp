#include "webservices/xml/XMLFileReader.h"

#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "webservices/http/ReplyText.h"

namespace ws {

TXMLFileReader::TXMLFileReader(std::string_view InFileName)
    : fFile(win::ToHostPath(InFileName), std::ios::binary) {}

bool TXMLFileReader::GetLine(std::string& S) {
  // The class library's input/output error for a text file that is not open.
  if (!fFile.is_open()) throw rt::Exception("I/O error 103");
  S.clear();
  if (!std::getline(fFile, S)) return true;
  if (!S.empty() && S.back() == '\r') S.pop_back();
  if (!IsValidUtf8(S)) S = win::AnsiToUtf8(S);
  ++FIndex;
  return false;
}

}  // namespace ws
