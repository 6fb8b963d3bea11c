// The page "/pin": a person who verified a one-time code chooses a four-digit PIN, then
// enters it again; the same PIN twice signs the person in on this computer (the router
// then moves on). Back drops the pending sign-in.
#pragma once

#include <optional>

#include "features/auth/entry_page.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class PinPad;

class PinSetupScreen : public EntryPage {
 public:
  explicit PinSetupScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  void remakePad();
  void entered(const QString& pin, std::function<void(bool)> answer);

  std::optional<QString> firstPin_;
  QString error_;
  QLabel* title_;
  QLabel* hint_;
  QPushButton* back_;
  QVBoxLayout* padSlot_;
  PinPad* pad_ = nullptr;
};

}  // namespace morvane
