#pragma once
// Class names of C++ types as the class library reports them: the type's own name without its
// namespace ("ESanityCheck", "runtime_error"), and the test whether a class or one of its ancestors has
// a given name, so that classes can be recognised without being linked.
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace rt {

std::string ClassNameOf(const std::type_info& type);
// ASCII case is ignored; ancestors are walked through every base class.
bool InheritsFromClassName(const std::type_info& type, std::string_view name);
// The type of the exception being handled on this thread, or null outside a handler.
const std::type_info* CurrentExceptionType();
// The type of a caught exception, or null for none.
const std::type_info* ExceptionTypeOf(const std::exception_ptr& error);
// The message of a caught exception (what() of a std::exception), empty for other kinds.
std::string ExceptionMessageOf(const std::exception_ptr& error);

}  // namespace rt
