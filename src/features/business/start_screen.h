// The page "/start": "Your business" with a way to log out, the business chooser, and
// the way back for a business whose computer was lost: restoring it from its backup.
// Once a business is open the router moves on to the home page by itself.
#pragma once

#include "features/auth/entry_page.h"

class QLabel;
class QPushButton;

namespace morvane {

class StartScreen : public EntryPage {
 public:
  explicit StartScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  QLabel* title_;
  QPushButton* logout_;
  QPushButton* restore_;
};

}  // namespace morvane
