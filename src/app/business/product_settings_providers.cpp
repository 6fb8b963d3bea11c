// Follows only the five columns the settings are read from, so other changes of the
// business row leave every reader of the settings alone.
#include "app/business/product_settings_providers.h"

#include <tuple>

#include "app/business/business_row_providers.h"

namespace morvane {
namespace {

using SettingsColumns = std::optional<
    std::tuple<std::optional<std::string>, std::optional<std::string>, std::optional<std::string>,
               std::optional<std::string>, std::optional<std::int64_t>>>;

}  // namespace

const Provider<ProductSettings> savedProductSettingsProvider(
    "savedProductSettingsProvider", [](Ref& ref) {
      const SettingsColumns columns =
          ref.select(businessProvider, [](const AsyncValue<std::optional<BusinessData>>& row) {
            const auto* data = row.valueOrNull();
            if (!data || !*data) return SettingsColumns();
            const BusinessData& b = **data;
            return SettingsColumns(std::tuple(b.itemCustomFields, b.itemSettings, b.customUnits,
                                              b.unitConversions, b.batchWarningDays));
          });
      if (!columns) return ProductSettings();
      const auto& [fields, switches, units, conversions, warningDays] = *columns;
      ProductSettings::More more;
      more.batchWarningDays = warningDays;
      more.units = units;
      more.conversions = conversions;
      return ProductSettings::fromJson(fields, switches, more);
    });

const Provider<ProductSettings> productSettingsProvider("productSettingsProvider", [](Ref& ref) {
  return ref.watch(savedProductSettingsProvider);
});

}  // namespace morvane
