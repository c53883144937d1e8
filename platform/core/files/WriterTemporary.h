#pragma once
// The temporary a writer puts its new bytes in beside a file before renaming it over the file:
// "<name>.<16 hex digits>.~new", made exclusively (never through a link or onto an existing name) and
// held with an exclusive flock until it is renamed or removed. The lock tells a live writer's temporary
// from a killed one's, which recovery may remove. Plain POSIX only: the delta library builds it too.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace win {

// A fresh name of that form beside the file at path (a host or a Windows path: only its end is changed);
// for a path that is itself such a temporary, a fresh temporary of the same file, never one of it.
std::string TemporaryNameOf(std::string_view path);

// An open descriptor of a new temporary beside the entry name of the folder open at folder, locked, with its
// name in that folder in temporary; -1 with errno set on failure. mode is the one the file is made with (the
// file-creation mask applies). The delta library, which has only the folder its caller names, passes a
// folder it opened itself.
int CreateWriterTemporaryAt(int folder, const std::string& name, mode_t mode, std::string& temporary);

// Whether the name is exactly that of such a temporary of some file; a user's file that merely ends
// like one is not.
bool IsReplaceTemporary(std::string_view fileName);
// Whether the name is that of a temporary of the file named ownName (names only, no folders).
bool IsReplaceTemporaryOf(std::string_view fileName, std::string_view ownName);
// Removes the temporary name in the folder open at folder when no live writer holds it; a held one stays.
// Whether it is gone.
bool RemoveAbandonedTemporaryAt(int folder, const std::string& name);
// Removes the temporaries that killed writers left of the file ownName in the folder open at folder (an
// O_PATH descriptor will do).
void RemoveAbandonedTemporariesAt(int folder, std::string_view ownName);

}  // namespace win
