/*
 * Lets mkdtemp pick a unique name and create the folder in one step, so tests running side by side
 * get separate folders.
 */
#include "temporary_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace morvane {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder from " + pattern);
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor, which would
  // end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace morvane
