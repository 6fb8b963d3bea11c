// The look settings of this computer under lookProvider. LookNotifier loads them from
// the preferences store and saves every change before showing it; while they load, or
// when they cannot be read, readers use the default look (lookOrDefault).
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "app/theme/look_settings.h"
#include "core/platform/preferences_store.h"

namespace morvane {

class LookNotifier : public AsyncNotifier<LookSettings> {
 public:
  static constexpr const char* kLookKey = "look";
  static constexpr const char* kModeKey = "look_mode";
  static constexpr const char* kTextScaleKey = "text_scale";

  void build(Ref& ref, AsyncSink<LookSettings> result) override;

  // Each saves the preference, then shows the new settings; a failed save throws and
  // changes nothing.
  void setLook(AppLook look);
  void setMode(ThemeMode mode);
  void setTextScale(double scale);
  // Moves the text scale delta steps along the five (-1 smaller, +1 bigger), held at
  // both ends; a scale that is no step counts as 1.
  void stepText(int delta);

 private:
  LookSettings current() const;
  std::shared_ptr<PreferencesStore> store_;
};

extern const AsyncNotifierProvider<LookNotifier> lookProvider;

// The settings, or the default ones (royal, system mode, scale 1) while loading or failed.
LookSettings lookOrDefault(const AsyncValue<LookSettings>& value);

}  // namespace morvane
