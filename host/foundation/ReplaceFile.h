#pragma once

#include "host/runtime/ErrorOr.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes a file so that a reader sees the old bytes or the new ones, never half of them, and nothing
// planted at the target is written through. The bytes go to a temporary file created exclusively in the
// target's folder (".NAME.XXXXXX"), flushed to disk (see Durability) and renamed over the target; the bytes
// of a file that does not exist yet go, where the file system allows, to an unnamed file in that folder,
// which is then given the target's name. A target that exists and is not a regular file (a link, a device,
// a folder) is refused. A writer holds a lock on its temporary file until it is renamed, so the next write
// removes those left by writers that died first.
//
// An error says why it failed, to follow "cannot write FILE: " ("it exists and is not a regular file");
// on failure the target is as it was and no temporary file remains.
namespace replaceFile {

// Whether the bytes reach the disk before the rename: a file that need not outlive the machine (in a
// scratch folder) is spared the wait.
enum class Durability { Synced, Unsynced };

// A folder the caller has just made holds no temporary file of a dead writer, and is spared the search.
enum class Folder { MayHoldLeftovers, JustMade };

// `write` fills the open temporary file, or answers why it could not.
ErrorOr<void> with(const std::filesystem::path& target, const std::function<ErrorOr<void>(std::FILE*)>& write,
                   Durability durability = Durability::Synced, Folder folder = Folder::MayHoldLeftovers);
ErrorOr<void> withBytes(const std::filesystem::path& target, std::string_view bytes,
                        Durability durability = Durability::Synced, Folder folder = Folder::MayHoldLeftovers);

// The temporary name pattern's prefix for a target: ".NAME.".
std::string temporaryPrefix(const std::filesystem::path& target);

} // namespace replaceFile
