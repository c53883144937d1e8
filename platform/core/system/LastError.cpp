/*
 * Keeps a Win32-style error code for each thread, with an optional detail text, and turns codes
 * into messages and host errno values into codes. The code and its detail form a pair: every
 * setter here writes both, so a detail never outlives the error it was given for. A failing call
 * typically goes from errno through the mapping into the thread's slot, and the message function
 * later joins the fixed text with the detail. Nothing here locks, since the state belongs to one
 * thread and the message table is only read once built.
 */
#include "platform/core/system/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace win {

namespace {
// A new thread starts with success and no detail; an error set on one thread is not seen on
// another, so it must be read on the thread that made the failing call.
thread_local DWORD lastError = ERROR_SUCCESS;
// Kept in plain storage: a thread-local object with a destructor would keep a library that links this
// layer (an extension) loaded after it is unloaded, as long as the thread lives.
constexpr std::size_t kDetailRoom = 2048;
// Holds raw bytes without a terminating zero: only the first lastErrorDetailSize of them count,
// and whatever lies beyond is left from earlier details.
thread_local char lastErrorDetail[kDetailRoom];
thread_local std::size_t lastErrorDetailSize = 0;

// The table is built on the first call, which the language makes safe when several threads arrive
// together. A code defined in the header but left out here still works as an error, but reads as
// unknown in messages.
const std::unordered_map<DWORD, const char*>& MessageTexts() {
  static const std::unordered_map<DWORD, const char*> texts = {
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_INVALID_FUNCTION, "Incorrect function."},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
      {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_HANDLE, "The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
      {ERROR_INVALID_DATA, "The data is invalid."},
      {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
      {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
      {ERROR_NO_MORE_FILES, "There are no more files."},
      {ERROR_WRITE_PROTECT, "The media is write protected."},
      {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
      {ERROR_READ_FAULT, "The system cannot read from the specified device."},
      {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
      {ERROR_SHARING_VIOLATION,
       "The process cannot access the file because it is being used by another process."},
      {ERROR_LOCK_VIOLATION,
       "The process cannot access the file because another process has locked a portion of the file."},
      {ERROR_HANDLE_EOF, "Reached the end of the file."},
      {ERROR_NOT_SUPPORTED, "The request is not supported."},
      {ERROR_FILE_EXISTS, "The file exists."},
      {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
      {ERROR_BROKEN_PIPE, "The pipe has been ended."},
      {ERROR_DISK_FULL, "There is not enough space on the disk."},
      {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
      {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
      {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
      {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
      {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
      {ERROR_BAD_PATHNAME, "The specified path is invalid."},
      {ERROR_BUSY, "The requested resource is in use."},
      {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
      {ERROR_BAD_EXE_FORMAT, "%1 is not a valid Win32 application."},
      {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered."},
      {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
      {ERROR_MORE_DATA, "More data is available."},
      {WAIT_TIMEOUT, "The wait operation timed out."},
      {ERROR_NO_MORE_ITEMS, "No more data is available."},
      {ERROR_DIRECTORY, "The directory name is invalid."},
      {ERROR_NOT_OWNER, "Attempt to release mutex not owned by caller."},
      {ERROR_PARTIAL_COPY, "Only part of a ReadProcessMemory or WriteProcessMemory request was completed."},
      {ERROR_STOPPED_ON_SYMLINK, "The create operation stopped after reaching a symbolic link."},
      {ERROR_ELEVATION_REQUIRED, "The requested operation requires elevation."},
      {ERROR_BADDB, "The configuration registry database is corrupt."},
      {ERROR_BADKEY, "The configuration registry key is invalid."},
      {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
      {ERROR_CANTREAD, "The configuration registry key could not be read."},
      {ERROR_CANTWRITE, "The configuration registry key could not be written."},
      {ERROR_REGISTRY_CORRUPT,
       "The structure of one of the files containing registry data is corrupt, or the system's memory "
       "image of the file is corrupt, or the file could not be recovered because the alternate copy or "
       "log was absent or corrupt."},
      {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
      {ERROR_SERVICE_DOES_NOT_EXIST, "The specified service does not exist as an installed service."},
      {ERROR_NO_ASSOCIATION, "No application is associated with the specified file for this operation."},
      {ERROR_CANCELLED, "The operation was canceled by the user."},
      {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle."},
      {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
      {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system."},
      {ERROR_SUCCESS_REBOOT_REQUIRED, "The requested operation is successful. Changes will not be effective "
                                      "until the system is rebooted."},
  };
  return texts;
}
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) {
  lastError = code;
  // Setting the size to zero is enough to drop the old detail. Without it, setting the same code
  // again for another cause would show the earlier call's detail in the message.
  lastErrorDetailSize = 0;
}

// The detail is taken by value, so it stays valid even when the caller built it from this thread's
// present detail.
void SetLastErrorWithDetail(DWORD code, std::string detail) {
  lastError = code;
  // A detail longer than the buffer is cut without notice: of 3000 bytes the first 2048 are kept.
  // The cut counts bytes, so it can fall inside a multi-byte character.
  lastErrorDetailSize = std::min(detail.size(), kDetailRoom);
  std::memcpy(lastErrorDetail, detail.data(), lastErrorDetailSize);
}

std::string LastErrorDetail() { return std::string(lastErrorDetail, lastErrorDetailSize); }

// Several errno values share one code, so the mapping cannot be turned back; a caller that needs
// the exact host cause must look at errno itself. Leaves the thread's last error as it is.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    // The host reports ENOENT for a missing folder along the path as well as for a missing file,
    // so both give 2 here. Code 3 comes only from ENOTDIR, where a part of the path used as a
    // folder is something else.
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    // A read-only file system and a directory where a file was expected count as denied access
    // too, so 5 does not always mean missing permissions.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    // Gives 183, not ERROR_FILE_EXISTS (80); callers testing for an existing file after this
    // mapping must compare with 183.
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    // A busy file or a program file being run is reported as in use by another process (32), not
    // as ERROR_BUSY (170).
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EPIPE: return ERROR_BROKEN_PIPE;
    // This is 1460, distinct from WAIT_TIMEOUT (258), which this mapping never gives.
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    // The layer opens names without following a link at them: ELOOP is the link it stopped at.
    case ELOOP: return ERROR_STOPPED_ON_SYMLINK;
    default: return ERROR_GEN_FAILURE;
  }
}

DWORD SetLastErrorFromErrno() {
  // Reads errno as it stands, so it must be called straight after the failing call, before
  // anything else, such as a clean-up close, can change it. An errno of 0 records success.
  DWORD code = ErrorFromErrno(errno);
  SetLastError(code);
  return code;
}

// Builds the text without changing the last error. With last error 32 and detail "held by X",
// asking for 32 gives the sharing text, a space and "held by X", while asking for 5 gives only
// "Access is denied."
std::string SysErrorMessage(DWORD code) {
  auto& texts = MessageTexts();
  // Stands when the table has no entry: 5000 gives "Unknown error (5000)".
  std::string text = "Unknown error (" + std::to_string(code) + ")";
  if (auto it = texts.find(code); it != texts.end()) text = it->second;
  // The code must match because the detail describes only the last error. The test comes after the
  // lookup, so an unknown code gets its detail as well.
  if (code == lastError && lastErrorDetailSize > 0) text += " " + std::string(lastErrorDetail, lastErrorDetailSize);
  return text;
}

}  // namespace win
