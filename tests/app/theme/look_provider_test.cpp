// The look settings read from and saved to the preferences, and the default look while
// they cannot be read.
#include "app/theme/look_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/platform_providers.h"
#include "core/platform/preferences_store.h"
#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Checks how look settings travel between a preferences store and lookProvider, with a fresh
// container over an in-memory store standing in for each app start. Values are put in the store or
// set through the notifier, then read back through the provider. Further tests cover a failing
// write, a container with no store, and how a theme mode becomes a brightness.
std::unique_ptr<ProviderContainer> containerOver(std::shared_ptr<InMemoryPreferencesStore> store) {
  return std::make_unique<ProviderContainer>(std::vector<Override>{
      overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store))});
}

TEST(LookProvider, ReadsTheThreePreferencesAndKeepsOnlyKnownValues) {
  struct Case {
    std::optional<std::string> look, mode;
    std::optional<double> scale;
    LookSettings want;
  };
  // The neon row shows that an unknown value falls back to its default instead of being kept or
  // rounded: scale 1.2 reads as 1.0, although it lies between the accepted 1.15 and 1.3.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, {AppLook::royal, ThemeMode::system, 1.0}},
      {"ocean", "dark", 1.3, {AppLook::ocean, ThemeMode::dark, 1.3}},
      {"classic", "light", 0.85, {AppLook::classic, ThemeMode::light, 0.85}},
      {"neon", "sepia", 1.2, {AppLook::royal, ThemeMode::system, 1.0}},
      {"plum", "system", 1.5, {AppLook::plum, ThemeMode::system, 1.5}},
  };
  for (const auto& c : cases) {
    auto store = std::make_shared<InMemoryPreferencesStore>();
    // An unset optional leaves its key out of the store, so the first row tests missing
    // preferences, not empty ones.
    if (c.look) store->setString("look", *c.look);
    if (c.mode) store->setString("look_mode", *c.mode);
    if (c.scale) store->setDouble("text_scale", *c.scale);
    auto container = containerOver(store);
    EXPECT_EQ(container->read(lookProvider).value(), c.want) << c.look.value_or("-");
  }
}

TEST(LookProvider, ChangesAreSavedBeforeTheyShowAndSurviveARestart) {
  auto store = std::make_shared<InMemoryPreferencesStore>();
  {
    // The inner scope destroys this container before the restart below, so the settings read there
    // can come only from the store.
    auto container = containerOver(store);
    int changes = 0;
    auto subscription = container->listen(lookProvider, [&] { ++changes; });
    auto& look = container->notifier(lookProvider);
    look.setLook(AppLook::charcoal);
    look.setMode(ThemeMode::dark);
    look.setTextScale(1.15);
    // One notification per setter; the listener is not called for the initial value, or the count
    // would be 4.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(container->read(lookProvider).value(),
              (LookSettings{AppLook::charcoal, ThemeMode::dark, 1.15}));
  }
  EXPECT_EQ(store->getString("look"), "charcoal");
  EXPECT_EQ(store->getString("look_mode"), "dark");
  auto restarted = containerOver(std::shared_ptr<InMemoryPreferencesStore>(store->reopen()));
  EXPECT_EQ(restarted->read(lookProvider).value(),
            (LookSettings{AppLook::charcoal, ThemeMode::dark, 1.15}));
}

TEST(LookProvider, AFailedSaveChangesNothing) {
  auto store = std::make_shared<InMemoryPreferencesStore>();
  auto container = containerOver(store);
  // Loads the look while the store still works, so the failed save meets a value already in place.
  container->read(lookProvider);
  store->failWrites(true);
  EXPECT_ANY_THROW(container->notifier(lookProvider).setLook(AppLook::ruby));
  EXPECT_EQ(container->read(lookProvider).value().look, AppLook::royal);
}

TEST(LookProvider, WithoutAPreferencesStoreReadersGetTheDefaultLook) {
  // With no override for the store, the provider yields an error value, which lookOrDefault turns
  // into the same defaults as a loading one.
  ProviderContainer container;
  const auto value = container.read(lookProvider);
  EXPECT_TRUE(value.hasError());
  EXPECT_EQ(lookOrDefault(value), LookSettings{});
  EXPECT_EQ(lookOrDefault(AsyncValue<LookSettings>::loading()),
            (LookSettings{AppLook::royal, ThemeMode::system, 1.0}));
}

TEST(LookSettings, SystemModeFollowsThePlatform) {
  // The second argument says whether the platform is dark; it decides only in system mode, so
  // light with true stays light.
  EXPECT_EQ(brightnessFor(ThemeMode::system, true), Brightness::dark);
  EXPECT_EQ(brightnessFor(ThemeMode::system, false), Brightness::light);
  EXPECT_EQ(brightnessFor(ThemeMode::light, true), Brightness::light);
  EXPECT_EQ(brightnessFor(ThemeMode::dark, false), Brightness::dark);
}

}  // namespace
}  // namespace morvane
