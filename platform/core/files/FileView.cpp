/*
 * Maps a file at the size it has at the call; the view owns the mapping, which outlasts the file's
 * handle until the destructor unmaps it.
 */
#include "platform/core/files/FileView.h"

#include <sys/mman.h>

namespace win {

std::unique_ptr<FileView> FileView::Map(FileHandle& file) {
  std::uint64_t size = 0;
  if (!file.GetSize(size)) return nullptr;
  // mmap refuses a zero length, so an empty file fails here first.
  if (size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.NativeDescriptor(), 0);
  if (data == MAP_FAILED) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  return std::make_unique<FileView>(Key{}, static_cast<const std::uint8_t*>(data), size);
}

// munmap takes a non-const pointer, hence the cast; nothing is written.
FileView::~FileView() { ::munmap(const_cast<std::uint8_t*>(data_), size_); }

}  // namespace win
