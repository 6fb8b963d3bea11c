// The rules of the party prices dialog: the party's own prices (while party-wise prices
// are in use), its last sale prices and, for a user who may see purchases, its last
// supplier prices; the headings between them, the line texts, the actions, and the CSV
// of the same lists, always in English, named "prices-" and the party's name made safe.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/party_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct PartyPricesInput {
  std::string partyName;
  PriceMap ownPrices;
  std::vector<ItemStock> items;
  std::vector<LastPrice> lastSale;
  std::vector<LastPrice> lastPurchase;
  std::vector<std::string> rights;      // visible rights
  std::vector<std::string> editRights;  // rights that allow changes
  bool partyPricesOn = false;
};

// One entry of the dialog's list: a heading or a price line.
struct PartyPricesEntry {
  std::optional<std::string> heading;
  std::optional<LastPrice> line;
};

class PartyPricesDialogModel {
 public:
  explicit PartyPricesDialogModel(PartyPricesInput input);

  const std::vector<LastPrice>& own() const { return own_; }
  const std::vector<LastPrice>& sale() const { return sale_; }
  const std::vector<LastPrice>& purchase() const { return purchase_; }
  bool empty() const { return own_.empty() && sale_.empty() && purchase_.empty(); }

  std::string title(const AppLocalizations& texts) const;
  std::vector<PartyPricesEntry> entries(const AppLocalizations& texts) const;
  // The unit, with or without tax, and the date when there is one, joined with " · ".
  static std::string subtitle(const AppLocalizations& texts, const LastPrice& line);

  bool showsSetPrices() const;
  bool sharesCsv() const { return !empty(); }
  // The English CSV of the lists, dated today (year-month-day).
  QByteArray csv(const std::string& today) const;
  std::string csvFileName() const;

 private:
  PartyPricesInput input_;
  std::vector<LastPrice> own_;
  std::vector<LastPrice> sale_;
  std::vector<LastPrice> purchase_;
};

// Every run of characters other than A to Z, a to z and 0 to 9 as one "-", lower-cased.
std::string partyPricesSlug(const std::string& name);

}  // namespace morvane
