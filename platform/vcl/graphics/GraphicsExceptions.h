#pragma once
// The drawing half's exception classes.
#include <stdexcept>

namespace vcl {

// Image data that cannot be read: "Bitmap image is not valid", "Unknown picture file extension (.%s)".
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// An operation the image does not allow: "Scan line index out of range", "Invalid pixel format".
class EInvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Resource %s not found".
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vcl
