#pragma once
// How many nodes a text can parse into, counted without parsing it, so that a reply whose tree would take
// far more memory than its text (a small compressed reply that inflates to millions of empty elements) is
// refused before any tree is built.
#include <cstdint>
#include <string_view>

#include "webservices/xml/XmlNesting.h"

namespace ws {

// Readers of replies from servers take at most this many nodes. A node's tree costs a few hundred bytes
// at most, so no reply takes more than about half a gigabyte as a tree; the largest lists the services
// send (tens of thousands of items of a dozen nodes each) stay well within it.
inline constexpr std::int64_t MaxReplyNodes = 2'000'000;

// A document that holds more nodes than its reader allows.
class EXmlNodeCountError : public EXmlLimitError {
 public:
  using EXmlLimitError::EXmlLimitError;
};

// At least as many as the nodes the text parses into, whichever parser reads it: every element, comment,
// processing instruction and character-data section begins at a "<" that starts no end tag, every
// attribute holds a "=", and every text lies between a ">" (or the start) and the next "<" (or the end)
// and holds more than blanks. What a value or a section holds can only add to the count.
std::int64_t MostXmlNodes(std::string_view Text);

// Raises "<What> holds more than <Limit> XML nodes" when the text may hold more.
void CheckXmlNodeCount(std::string_view What, std::string_view Text, std::int64_t Limit);

}  // namespace ws
