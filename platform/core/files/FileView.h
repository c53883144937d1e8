#pragma once
// A read-only view of a whole file in memory (the platform's file mapping), so large inputs are read
// by the pages that are touched instead of being copied first.
#include <cstdint>
#include <memory>

#include "platform/core/files/FileHandle.h"

namespace win {

class FileView {
 public:
  // The whole of file, or nullptr (last error set) when it is empty or cannot be mapped.
  static std::unique_ptr<FileView> Map(FileHandle& file);

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  FileView(Key, const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}
  ~FileView();
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  const std::uint8_t* Data() const { return data_; }
  std::uint64_t Size() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::uint64_t size_;
};

}  // namespace win
