// Loading and saving the look settings. A text scale outside the five steps is stored
// as asked only after it is brought back to a step, so what is shown is what is kept.
#include "app/theme/look_provider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/state/platform_providers.h"

namespace morvane {

// Reads the stored look, mode and text scale into one LookSettings and writes each change back.
// The build step hands its result to the sink before it returns, so a successful build does not
// end in the loading state. Each setter saves its own key, then copies the current settings,
// replaces one field and publishes the whole. The store pointer is set only in build, so a build
// has to come before any setter.
const AsyncNotifierProvider<LookNotifier> lookProvider("lookProvider");

void LookNotifier::build(Ref& ref, AsyncSink<LookSettings> result) {
  store_ = ref.watch(preferencesStoreProvider);
  LookSettings settings;
  const auto look = store_->getString(kLookKey);
  settings.look = AppLook::from(look ? std::optional<std::string_view>(*look) : std::nullopt);
  const auto mode = store_->getString(kModeKey);
  settings.mode = themeModeFrom(mode ? std::optional<std::string_view>(*mode) : std::nullopt);
  settings.textScale = textScaleFrom(store_->getDouble(kTextScaleKey));
  result.data(settings);
}

LookSettings LookNotifier::current() const { return lookOrDefault(state()); }

void LookNotifier::setLook(AppLook look) {
  // Saving comes first, so a store call that throws leaves the published settings unchanged.
  store_->setString(kLookKey, std::string(look.key()));
  LookSettings next = current();
  next.look = look;
  setData(next);
}

void LookNotifier::setMode(ThemeMode mode) {
  store_->setString(kModeKey, std::string(themeModeName(mode)));
  LookSettings next = current();
  next.mode = mode;
  setData(next);
}

void LookNotifier::setTextScale(double scale) {
  const double kept = textScaleFrom(scale);
  store_->setDouble(kTextScaleKey, kept);
  LookSettings next = current();
  next.textScale = kept;
  setData(next);
}

void LookNotifier::stepText(int delta) {
  const double scale = current().textScale;
  int position = 1;
  for (std::size_t i = 0; i < kTextScales.size(); ++i) {
    // The tolerance lets a scale with a tiny rounding difference still find its step; position
    // stays 1 if none matches.
    if (std::fabs(kTextScales[i] - scale) < 1e-9) position = static_cast<int>(i);
  }
  const int last = static_cast<int>(kTextScales.size()) - 1;
  // Clamping holds the ends: position 0 with delta -1 stays at index 0.
  setTextScale(kTextScales[static_cast<std::size_t>(std::clamp(position + delta, 0, last))]);
}

LookSettings lookOrDefault(const AsyncValue<LookSettings>& value) {
  if (const auto* settings = value.valueOrNull()) return *settings;
  return LookSettings{};
}

}  // namespace morvane
