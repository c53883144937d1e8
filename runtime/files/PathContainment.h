#pragma once
// Whether what a listing found leads where its folder says. A run that acts on files it did not make
// itself (left by a killed run, or planted) checks each with these before it moves or deletes anything.
#include <string>
#include <string_view>

namespace rt {

// True when the path, its links resolved (also a link it ends in) and "." and ".." taken by name, is the
// folder (resolved the same way) or lies below it. Names not on disk are taken as written.
bool ResolvesInside(std::string_view path, std::string_view folder);
// Whether a name a listing gave is a plain name of its folder: not empty, "." nor "..", and holding no
// separator, nor the stand-in for a host's "\" (a name that would climb out on Windows).
bool IsSingleName(std::string_view name);

// Whether a drive path of the machine ("C:\..."), its links resolved, still lies in the machine: below its
// root or the host folder its drive is mapped to. No deleting routine enters a folder that does not, so
// a folder someone replaced by a link to a host folder keeps what it leads to. Other forms are not
// judged here (true): the callers refuse them by their spelling.
bool StaysInMachine(std::string_view path);
// Where a drive path of the machine leads on the host (its links resolved) when that lies out of the
// machine; empty when it stays in, is no drive path, or cannot be resolved (a name too long).
std::string WhereItLeadsOut(std::string_view path);
// StaysInMachine, logged when not, naming the link that leads out.
bool MayEnter(std::string_view folder);

// The link that makes a drive path of the machine lead out of it: the first folder on its way down from
// the drive, or the path itself, that is a link whose real path leads out; the path when there is none.
std::string LinkOutOfMachine(std::string_view path);
// The same for a path below the folder that leads out of that folder: the first such link below it.
std::string LinkOutOf(std::string_view path, std::string_view folder);

}  // namespace rt
