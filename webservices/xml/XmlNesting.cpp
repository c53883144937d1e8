/*
 * Measures element depth by following DOM links, and stops at the first element past the limit.
 */
#include "webservices/xml/XmlNesting.h"

namespace ws {

void RaiseNestingError(std::string_view What, int Limit) {
  throw EXmlNestingError(std::string(What) + " nested deeper than " + std::to_string(Limit) + " levels");
}

bool NestsDeeperThan(const pugi::xml_node& Root, int Limit) {
  int depth = 0;
  pugi::xml_node node = Root.first_child();
  // Pre-order walk over first child, next sibling and parent links.
  while (node && node != Root) {
    if (node.type() == pugi::node_element) {
      // depth counts the elements between Root and node: with Limit 1, "<a><b/></a>" passes at a,
      // then b makes 2 and returns true.
      if (depth + 1 > Limit) return true;
      if (node.first_child()) {
        ++depth;
        node = node.first_child();
        continue;
      }
    }
    while (node != Root && !node.next_sibling()) {
      node = node.parent();
      // Each climb undoes one descent; the step to Root had none.
      if (node != Root) --depth;
    }
    if (node == Root) break;
    node = node.next_sibling();
  }
  return false;
}

}  // namespace ws
