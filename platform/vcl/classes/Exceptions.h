#pragma once
// The class library's exception classes; reading errors of form files are win::EReadError.
#include <stdexcept>

namespace vcl {

// Component names and ownership: "'%s' is not a valid component name", "A component named %s already exists".
class EComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Class %s not found".
class EClassNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// An operation the object's state does not allow ("Cannot make a visible window modal").
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Cannot assign a %s to a %s".
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Form text that is not well formed: the message ends with " on line %d".
class EParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thread misuse, such as creating a form off the main thread.
class EThread : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vcl
