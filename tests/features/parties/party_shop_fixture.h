// The shop the party page tests run in: an in-memory business "Shop A" with one person
// holding the rights the test asks for, a recording URL launcher and clipboard, recording
// file services, and a page under an English text scope.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "app/business/business_test_env.h"
#include "app/live/live_family.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/billing/calendar_day.h"
#include "features/parties/reminder_fakes.h"
#include "features/sharing/share/recording_file_services.h"

namespace morvane::business_test {

// The date `days` after the year-month-day text.
inline std::string daysFrom(const std::string& day, int days) {
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(day)) + days));
}

class PartyShopTest : public ::testing::Test {
 protected:
  explicit PartyShopTest(std::vector<std::string> rights, std::string itemSettings = "{}",
                         std::vector<Override> more = {})
      : env(sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA)),
            [this, &more] {
              auto all = outlets.overrides();
              all.push_back(overrideWithValue(fileServicesProvider, files.services()));
              for (auto& o : more) all.push_back(std::move(o));
              return all;
            }()),
        itemSettings_(std::move(itemSettings)) {}

  void SetUp() override {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, state_code, item_settings) VALUES (?, 'Shop A', '07', "
            "?)",
            {std::string(kShopA), itemSettings_});
    today = businessToday(c);
    page.resize(900, 700);
    page.show();
  }

  FakeOutlets outlets;
  FileRecorder files;
  BusinessEnv env;
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::string today;

 private:
  std::string itemSettings_;
};

}  // namespace morvane::business_test
