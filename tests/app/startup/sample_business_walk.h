// The assembled program over a test copy of the sample business, local only and in a
// folder of its own, for the tests that walk the whole program as a person would, with the
// steps several walks take: reading the screen and editing a saved bill's price.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "app/app_start.h"
#include "app/startup/billing_app.h"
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

  // Whether any text on screen, in the window or a dialog over it, reads so.
  static bool onScreen(const QString& text) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (auto* label : top->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(text)) return true;
    }
    return false;
  }

  // Opens the saved bill for editing, types the price of its first row over the one there
  // and saves with Ctrl+S; false when the row's price box never shows.
  bool editFirstPrice(const std::string& billId, const QString& price) {
    if (!program.visit("/bill/" + billId + "/edit")) return false;
    QLineEdit* box = nullptr;
    const bool shown = AssembledProgram::waitUntil(
        [&] {
          for (auto* candidate : program.shell().findChildren<QLineEdit*>("bp-price-0"))
            if (candidate->isVisible()) box = candidate;
          return box != nullptr;
        },
        10000);
    if (!shown) return false;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, price);
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    return true;
  }

  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  AssembledProgram program;
};

}  // namespace morvane
