#pragma once
// The class library's request for one line of text. The dialog comes from the application-wide hook,
// which the framework's dialogs set at start-up; without one nothing is asked and the answer is false.
#include <functional>
#include <string>
#include <string_view>

namespace vcl {

using TInputQueryHook = std::function<bool(std::string_view caption, std::string_view prompt, std::string& value)>;
extern TInputQueryHook InputQueryHook;

// True when the user confirmed; value then holds the text.
bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value);

}  // namespace vcl
