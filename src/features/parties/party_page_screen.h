// One party's page ("/party/:id"): the balance, credit limit, points and overdue amount,
// the containers the party holds with Containers in, the buttons to bill, take or pay
// money and send a reminder, and the statement newest first; the top bar opens the
// party's history, prices, statement PDF and form. Every value is live; the rules live
// in PartyPageModel. The statement is one list view whose lines are updated in place; the
// few widgets above it are made again on a change, the focused one taking the focus back.
// After every wait the page acts only while it is still there. The live values arrive one
// by one; the changes of one turn of the event loop are drawn once, on the next turn.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/queries.h"
#include "domain/loyalty/loyalty_settings.h"
#include "features/parties/party_page_model.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class StatementList;

class PartyScreen : public QWidget {
 public:
  PartyScreen(ProviderContainer& container, std::string partyId, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What a queued refresh draws again: nothing, the statement, or the whole page.
  enum class Due { nothing, statement, whole };
  // Queues one refresh for the next turn of the event loop, merging those asked meanwhile.
  void refreshSoon(Due due);
  // What the widgets above the statement show, and which of them there are.
  struct Upper {
    std::string language;
    bool scoped = false;
    std::vector<bool> parts;  // loaded, then the buttons and rows the page offers
    std::optional<std::string> points, overdue;
    std::string name, phone, containers;
    bool sameParts(const Upper& o) const {
      return language == o.language && scoped == o.scoped && parts == o.parts &&
             points.has_value() == o.points.has_value() &&
             overdue.has_value() == o.overdue.has_value();
    }
  };
  Upper upperOf(const PartyPageModel* model, const AppLocalizations& t);
  void showUpper(const PartyPageModel& model, const Upper& shown);
  void redraw();
  QWidget* topBar(const PartyPageModel* model, QWidget* parent);
  QWidget* card(const PartyPageModel& model, QWidget* parent);
  QWidget* containers(QWidget* parent);
  QWidget* buttons(const PartyPageModel& model, QWidget* parent);
  std::optional<PartyPageModel> pageModel() const;
  // The statement from the live lines; the page model decides what a line shows.
  void showStatement();
  void showStatement(const std::optional<PartyPageModel>& model);
  void loadPoints(const LoyaltySettings& settings);
  void askStatement();
  void shareStatement(const StatementPeriod& period);
  void containersIn();
  void remind();
  void open(const std::string& path);

  ProviderContainer& container_;
  std::string partyId_;
  std::vector<Subscription> watches_;
  Subscription reminderWait_;
  QVBoxLayout* content_ = nullptr;  // the page above the statement
  QLabel* heading_ = nullptr;
  QVBoxLayout* statementState_ = nullptr;  // spinner, failure or "no entries"
  StatementList* statement_ = nullptr;
  std::string drawnLanguage_;
  bool drawnScoped_ = false;
  bool pointsAsked_ = false;
  Due due_ = Due::nothing;
  std::optional<LoyaltyBalance> points_;
  std::optional<Upper> drawnUpper_;
};

}  // namespace morvane
