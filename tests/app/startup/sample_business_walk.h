// The assembled program over a test copy of the sample business, local only and in a
// folder of its own, for the tests that walk the whole program as a person would.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/app_start.h"
#include "app/startup/business_bootstrap.h"
#include "assembled_program.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/temporary_folder.h"

namespace morvane {

class SampleBusinessWalk : public ::testing::Test {
 protected:
  // Starts the program and opens the sample business's test copy from the login page.
  bool startOverTheSample() {
    AppServices services;
    services.paths = paths;
    services.preferences = prefs;
    services.secrets = std::make_shared<InMemorySecureStore>();
    services.serverGiven = true;  // no server: the run is local only
    services.bootstrap = std::make_shared<DefaultBusinessBootstrap>(paths);
    services.quit = [](int) {};
    return program.start(std::move(services)) && program.openTestCopy(60000);
  }

  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  AssembledProgram program;
};

}  // namespace morvane
