// The page "/login": a mobile number, then the six-digit code the server sent to it.
// A verified code leaves a pending sign-in and the router moves on to the PIN page.
// Without a server in this build the page says so and offers the test copy; a saved
// sign-in that could not be read, or a missing secure store, is said here too.
#pragma once

#include <optional>

#include "features/auth/entry_page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace morvane {

class LoginScreen : public EntryPage {
 public:
  explicit LoginScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  void sendCode();
  void verify();
  void showStep();
  void setBusy(bool busy);

  std::optional<std::string> sentTo_;
  std::optional<std::string> testCode_;
  bool busy_ = false;
  QPushButton* back_;
  QLabel* notice_;
  QLabel* noServer_;
  QPushButton* testCopy_;
  QStackedWidget* steps_;
  QLabel* phoneTitle_;
  QLabel* phoneLabel_;
  QLineEdit* phone_;
  QPushButton* send_;
  QLabel* codeTitle_;
  QLabel* sentLine_;
  QLabel* codeLabel_;
  QLineEdit* code_;
  QPushButton* devCode_;
  QPushButton* verify_;
  QPushButton* changeNumber_;
};

}  // namespace morvane
