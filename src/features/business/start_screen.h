// The page "/start": "Your business" with a way to log out, and the business chooser.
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
};

}  // namespace morvane
