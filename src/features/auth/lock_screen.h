// The page "/lock": the people signed in on this computer, each unlocking with their own
// PIN; five wrong PINs in a row take the person off the computer. The owner of a test
// copy has no PIN and opens it with a tap. "Add another person" leads to sign-in.
#pragma once

#include <optional>
#include <string>

#include "features/auth/entry_page.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class PinPad;
struct DeviceUser;

class LockScreen : public EntryPage {
 public:
  explicit LockScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  void rebuild();
  void choose(const DeviceUser& user);
  void entered(const QString& pin, std::function<void(bool)> answer);

  std::optional<std::string> chosen_;
  QString error_;
  QLabel* title_;
  QLabel* line_;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodySlot_;
  Subscription subscription_;
};

}  // namespace morvane
