// One party's page ("/party/:id"): the balance, credit limit, points and overdue amount,
// the containers the party holds with Containers in, the buttons to bill, take or pay
// money and send a reminder, and the statement newest first; the top bar opens the
// party's history, prices, statement PDF and form. Every value is live; the rules live
// in PartyPageModel. After every wait the page acts only while it is still there.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/queries.h"
#include "domain/loyalty/loyalty_settings.h"

class QVBoxLayout;

namespace morvane {

class PartyPageModel;

class PartyScreen : public QWidget {
 public:
  PartyScreen(ProviderContainer& container, std::string partyId, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  QWidget* topBar(const PartyPageModel* model, QWidget* parent);
  QWidget* card(const PartyPageModel& model, QWidget* parent);
  QWidget* containers(QWidget* parent);
  QWidget* buttons(const PartyPageModel& model, QWidget* parent);
  void statementRows(const PartyPageModel& model, QVBoxLayout* column, QWidget* parent);
  void loadPoints(const LoyaltySettings& settings);
  void askStatement();
  void shareStatement(const std::string& from, const std::string& to);
  void containersIn();
  void remind();
  void open(const std::string& path);

  ProviderContainer& container_;
  std::string partyId_;
  std::vector<Subscription> watches_;
  Subscription reminderWait_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
  bool drawnScoped_ = false;
  bool pointsAsked_ = false;
  std::optional<LoyaltyBalance> points_;
};

}  // namespace morvane
