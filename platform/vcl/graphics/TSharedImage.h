#pragma once
// Image data that several graphics hold at once after an assignment; the last holder frees it. A holder
// that is about to change the pixels makes its own copy first.
namespace vcl {

class TSharedImage {
 public:
  TSharedImage() = default;
  TSharedImage(const TSharedImage&) = delete;
  TSharedImage& operator=(const TSharedImage&) = delete;

  int RefCount() const { return refCount_; }
  void Reference() { ++refCount_; }
  // Frees the image when its last holder lets go.
  void Release() {
    if (--refCount_ == 0) delete this;
  }

 protected:
  virtual ~TSharedImage() = default;

 private:
  int refCount_ = 0;
};

}  // namespace vcl
