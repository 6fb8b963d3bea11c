// The state picker's entries, its "Not set" choice and the code it reports.
#include "core/ui/forms/state_picker.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "core/ui/forms/indian_states.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

TEST(StatePicker, OffersNotSetThenEveryStateAndReportsTheChosenCode) {
  const AppLocalizations en = lookupAppLocalizations("en");
  // Two levels of optional keep two cases apart: an empty outer one means the callback has not
  // run, an empty inner one means it reported "Not set".
  std::optional<std::optional<QString>> chosen;
  StatePicker picker(
      en, QString("27"), [&](const auto& code) { chosen = code; }, true);
  EXPECT_EQ(picker.labelText(), "State");
  QComboBox* combo = picker.comboBox();
  // The extra entry is "Not set" at index 0, which moves each state one row down from its place in
  // the table.
  ASSERT_EQ(combo->count(), int(indianStates().size()) + 1);
  EXPECT_EQ(combo->itemText(0), "Not set");
  EXPECT_EQ(combo->currentText(), "Maharashtra");
  EXPECT_EQ(picker.selectedCode(), QString("27"));

  combo->setCurrentIndex(0);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it by hand after moving the index.
  emit combo->activated(0);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::nullopt);
  const int gujarat = combo->findText("Gujarat");
  combo->setCurrentIndex(gujarat);
  emit combo->activated(gujarat);
  EXPECT_EQ(*chosen, QString("24"));
}

TEST(StatePicker, WithoutNotSetStartsEmptyWhenNothingIsChosen) {
  const AppLocalizations hi = lookupAppLocalizations("hi");
  StatePicker picker(hi, std::nullopt, {}, false);
  EXPECT_EQ(picker.comboBox()->count(), int(indianStates().size()));
  // An index of -1 is how QComboBox says that no entry is selected; without it the first state
  // would look chosen.
  EXPECT_EQ(picker.comboBox()->currentIndex(), -1);
  EXPECT_EQ(picker.selectedCode(), std::nullopt);
  EXPECT_EQ(picker.labelText().toStdString(), hi.ifState());
  // The entries read in the person's language, in the table's order.
  EXPECT_EQ(picker.comboBox()->itemText(0).toStdString(), hi.gstState35());
  EXPECT_EQ(picker.comboBox()->itemData(0).toString(), indianStates()[0].code);
}

}  // namespace
}  // namespace morvane
