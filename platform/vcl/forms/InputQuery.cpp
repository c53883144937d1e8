/*
 * Forwards each request to the replaceable hook, whose answer and changes to value reach the
 * caller as they are.
 */
#include "platform/vcl/forms/InputQuery.h"

namespace vcl {

TInputQueryHook InputQueryHook;

bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  return InputQueryHook ? InputQueryHook(caption, prompt, value) : false;
}

}  // namespace vcl
