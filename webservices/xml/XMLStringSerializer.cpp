/*
 * Keeps output and pending input in one string: writes append at the end while GetLine advances
 * fReadPos from the front.
 */
#include "webservices/xml/XMLStringSerializer.h"

namespace ws {

bool TXMLStringSerializer::PutLine(std::string_view S) {
  Buffer += S;
  Buffer += "\r\n";
  return false;
}

bool TXMLStringSerializer::Write(std::string_view S) {
  Buffer += S;
  return false;
}

bool TXMLStringSerializer::GetLine(std::string& S) {
  if (fReadPos >= Buffer.size()) {
    S.clear();
    return true;
  }
  const std::size_t feed = Buffer.find('\n', fReadPos);
  const std::size_t end = feed == std::string::npos ? Buffer.size() : feed;
  S.assign(Buffer, fReadPos, end - fReadPos);
  // A last line without a line feed still returns false; the next call reports the end.
  fReadPos = feed == std::string::npos ? Buffer.size() : feed + 1;
  while (!S.empty() && S.back() == '\r') S.pop_back();
  return false;
}

}  // namespace ws
