/*
 * Turns compiler type information into short class names and searches base classes by such names.
 * ClassNameOf demangles first and then strips the scope, and InheritsFromClassName applies it to a
 * type and its ancestors. The code relies on the Itanium C++ ABI's type information classes.
 */
#include "runtime/text/ClassNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/text/Text.h"

namespace rt {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// "quenor::rt::ESanityCheck" -> "ESanityCheck"; "std::ios_base::failure[abi:cxx11]" -> "failure".
std::string WithoutScope(const std::string& name) {
  std::string text = name;
  if (auto tag = text.find("[abi:"); tag != std::string::npos) text.erase(tag);
  // Counts open angle brackets, so that "a::B<c::D>" gives "B<c::D>" and not "D>".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < text.size() && text[i + 1] == ':') start = i + 2;
  }
  return text.substr(start);
}

}  // namespace

std::string ClassNameOf(const std::type_info& type) { return WithoutScope(Demangle(type.name())); }

bool InheritsFromClassName(const std::type_info& type, std::string_view name) {
  if (win::SameText(ClassNameOf(type), name)) return true;
  // A class with one plain base has this kind of type information; other derived classes have the
  // one below, and a class without bases matches neither.
  if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
    return InheritsFromClassName(*single->__base_type, name);
  if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i)
      if (InheritsFromClassName(*multiple->__base_info[i].__base_type, name)) return true;
  }
  return false;
}

const std::type_info* CurrentExceptionType() { return abi::__cxa_current_exception_type(); }

const std::type_info* ExceptionTypeOf(const std::exception_ptr& error) {
  return error ? error.__cxa_exception_type() : nullptr;
}

std::string ExceptionMessageOf(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    // Rethrowing is the way to reach the object behind an exception_ptr.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

}  // namespace rt
