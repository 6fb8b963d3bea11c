// The page "/lock": the people signed in on this computer, each unlocking with their own
// PIN; five wrong PINs in a row take the person off the computer. The owner of a test
// copy has no PIN and opens it with a tap. "Add another person" leads to sign-in. The
// list, its cards and the PIN pad are made once: a change of the session (a person's
// record refreshed or removed) updates them in place and never empties the dots typed.
#pragma once

#include <map>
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
  // A person's card and what it was drawn from, made again only when that changes.
  struct PersonCard {
    QPushButton* card = nullptr;
    QString name;
    QString phone;
  };
  void refresh();
  void showPeople(const std::vector<DeviceUser>& users);
  PersonCard makeCard(const DeviceUser& user);
  void choose(const std::string& id);
  void entered(const QString& pin, std::function<void(bool)> answer);

  std::optional<std::string> chosen_;
  QString error_;
  QLabel* title_;
  QLabel* line_;
  QWidget* people_;
  QVBoxLayout* cards_;
  QLabel* peopleError_;
  QPushButton* addPerson_;
  QWidget* padPage_;
  PinPad* pad_;
  QPushButton* notMe_;
  std::map<std::string, PersonCard> held_;  // by person id
  std::vector<QWidget*> laidOut_;           // the cards, in the session's order
  Subscription subscription_;
};

}  // namespace morvane
