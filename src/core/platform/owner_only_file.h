// Files that hold the business (its database and journals, backups, the error log) are
// readable by their owner only, whatever the umask: other users of the computer must not
// read a shop's books. Writers call these before they open the file by its path.
#pragma once

#include <filesystem>

namespace morvane {

// Creates the file empty with mode 0600 when it is missing, and takes every right of the
// group and of others from it when it is there. False when neither could be done (the
// folder is missing, the file is another user's); the caller's own open then reports why.
bool ensureOwnerOnlyFile(const std::filesystem::path& file);

// Takes the group's and others' rights from the file when it is there; a missing file
// stays missing.
void restrictToOwner(const std::filesystem::path& file);

// The same for a file this process has open (and will not close here): false when the
// file system keeps no modes or refused.
bool restrictOpenFileToOwner(int descriptor);

}  // namespace morvane
