#pragma once
// How deep the elements of a parsed DOM nest, measured without recursion, so that readers which walk
// the tree recursively can refuse a hostile document before they walk it.
#include <pugixml.hpp>

#include <string>

#include "runtime/diagnostics/Exception.h"

namespace ws {

// Readers of replies from servers stop at this depth.
inline constexpr int MaxReplyNesting = 1000;

// A document its reader refuses for its shape (how deep it nests, how many nodes it holds) before it
// takes the memory or the stack such a document would.
class EXmlLimitError : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// A document nested deeper than its reader allows.
class EXmlNestingError : public EXmlLimitError {
 public:
  using EXmlLimitError::EXmlLimitError;
};

// "<What> nested deeper than <Limit> levels".
[[noreturn]] void RaiseNestingError(std::string_view What, int Limit);

// True when some element lies more than Limit elements deep below Root (Root's children are level 1).
bool NestsDeeperThan(const pugi::xml_node& Root, int Limit);

}  // namespace ws
