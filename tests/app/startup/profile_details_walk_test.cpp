// The business profile of a shop whose stored "more details" list holds seven rows, walked in
// the assembled program (the runner's window with the App's shell) over the sample business:
// Settings, the profile tile, every stored row shown in the dialog, the seventh changed and
// Save pressed; the program goes on and the business keeps all seven rows, the seventh as
// typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "data/repositories/billing_repository.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

class ProfileDetailsWalk : public SampleBusinessWalk {
 protected:
  // The profile dialog while it is on screen.
  static QDialog* profileDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(top);
      if (dialog && dialog->isVisible() && dialog->objectName() == "businessProfile") return dialog;
    }
    return nullptr;
  }

  // The business's stored details, as stored.
  Payload storedDetails() {
    const auto rows =
        program.container().read(databaseProvider)->query("SELECT more_details FROM business");
    if (rows.size() != 1 || !std::holds_alternative<std::string>(rows[0].at("more_details")))
      return Payload();
    return Payload::parse(std::get<std::string>(rows[0].at("more_details")));
  }
};

TEST_F(ProfileDetailsWalk, SevenStoredDetailsAreAllShownAndAllKeptBySave) {
  ASSERT_TRUE(startOverTheSample());
  Payload seven = Payload::array();
  for (int i = 1; i <= 7; ++i) {
    seven.push_back({{"name", "Line " + std::to_string(i)},
                     {"value", "V" + std::to_string(i)},
                     {"print", true}});
  }
  program.container().read(repositoryProvider)->updateBusiness({{"more_details", seven}});
  AssembledProgram::settle(300);

  ASSERT_TRUE(program.visit("/settings"));
  QWidget* tile = nullptr;
  ASSERT_TRUE(AssembledProgram::waitUntil([&] {
    for (auto* w : program.shell().findChildren<QWidget*>("businessProfile"))
      if (w->isVisible()) tile = w;
    return tile != nullptr;
  }));
  QTest::mouseClick(tile, Qt::LeftButton);
  QDialog* dialog = nullptr;
  ASSERT_TRUE(AssembledProgram::waitUntil([&] { return (dialog = profileDialog()) != nullptr; }));

  const auto row = [&](int i) {
    return dialog->findChild<QWidget*>(QStringLiteral("moreDetailRow%1").arg(i));
  };
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(row(i), nullptr) << "row " << i;
    EXPECT_TRUE(row(i)->isVisibleTo(dialog)) << "row " << i;
    EXPECT_EQ(row(i)->findChild<QLineEdit*>("moreDetailValue")->text(),
              QStringLiteral("V%1").arg(i + 1));
  }
  QTest::keyClicks(row(6)->findChild<QLineEdit*>("moreDetailValue"), "x");
  auto* save = dialog->findChild<QPushButton*>("save");
  ASSERT_NE(save, nullptr);
  save->click();
  ASSERT_TRUE(AssembledProgram::waitUntil([&] { return profileDialog() == nullptr; }, 10000))
      << "saved and closed";

  ASSERT_TRUE(AssembledProgram::waitUntil([&] {
    const Payload stored = storedDetails();
    return stored.is_array() && stored.size() == 7 && stored[6].value("value", "") == "V7x";
  }));
  const Payload stored = storedDetails();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(stored[i].value("name", ""), "Line " + std::to_string(i + 1));
    EXPECT_EQ(stored[i].value("value", ""), "V" + std::to_string(i + 1));
  }
  EXPECT_TRUE(program.visit("/settings")) << "the program goes on after the save";
}

}  // namespace
}  // namespace morvane
