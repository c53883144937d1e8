#include "webservices/xml/XmlNodeCount.h"

#include <string>

namespace ws {

std::int64_t MostXmlNodes(std::string_view Text) {
  std::int64_t nodes = 0;
  // Whether the bytes since the last ">" (or the start) hold a text that is more than blanks.
  bool text = false;
  const char* const end = Text.data() + Text.size();
  for (const char* at = Text.data(); at != end; ++at) {
    const char c = *at;
    if (c == '<') {
      nodes += text;
      text = false;
      // An end tag starts no node.
      if (at + 1 == end || at[1] != '/') ++nodes;
    } else if (c == '>') {
      text = false;
    } else if (c == '=') {
      ++nodes;
    } else if (static_cast<unsigned char>(c) > ' ') {
      text = true;
    }
  }
  return nodes + text;
}

void CheckXmlNodeCount(std::string_view What, std::string_view Text, std::int64_t Limit) {
  if (MostXmlNodes(Text) > Limit)
    throw EXmlNodeCountError(std::string(What) + " holds more than " + std::to_string(Limit) + " XML nodes");
}

}  // namespace ws
