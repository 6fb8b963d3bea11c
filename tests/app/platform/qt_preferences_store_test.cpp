// The QSettings store through the shared preferences cases. Each new instance reads a
// copy of the file under a new name, because QSettings would otherwise answer from its
// in-process cache and the text form on disk would go untested.
#include "app/platform/qt_preferences_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/platform/platform_error.h"
#include "support/contracts/preferences_store_contract.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

struct QtPreferencesMaker {
  TemporaryFolder folder;
  int generation = 0;

  std::filesystem::path file(int n) const {
    return folder.path() / ("settings-" + std::to_string(n) + ".ini");
  }
  std::unique_ptr<PreferencesStore> open() {
    const auto previous = file(generation);
    const auto next = file(++generation);
    if (std::filesystem::exists(previous)) std::filesystem::copy_file(previous, next);
    return std::make_unique<QtPreferencesStore>(next);
  }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(QSettings, PreferencesStoreContract, QtPreferencesMaker);

namespace {

TEST(QtPreferencesStore, AWriteThatCannotReachTheFileThrows) {
  TemporaryFolder folder;
  const auto notAFolder = folder.path() / "plain-file";
  std::ofstream(notAFolder) << "x";
  QtPreferencesStore store(notAFolder / "settings.ini");
  EXPECT_THROW(store.setBool("print_direct", true), PreferencesError);
}

}  // namespace
}  // namespace morvane
