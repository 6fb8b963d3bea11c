// The rules of the party list: the four values the page holds (search text, direction,
// category, over limit), which chips show and which are selected, the tests that keep a
// party of the search result in their order, the avatar letter, the empty texts and
// the buttons by rights. A positive balance means the party owes the business.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/party_records.h"
#include "domain/users/user_grid.h"
#include "l10n/app_localizations.h"

namespace morvane {

class PartyListModel {
 public:
  std::string search;
  int direction = 0;  // 0 all, 1 "You'll get", -1 "You'll give"
  std::optional<std::string> category;
  bool overLimit = false;

  // Choosing a direction chip also switches the over-limit filter off.
  void chooseDirection(int value);
  void toggleOverLimit() { overLimit = !overLimit; }
  // Selecting a chosen category clears it; any other replaces the choice.
  void toggleCategory(const std::string& name);

  bool directionSelected(int value) const { return value == direction && !overLimit; }
  // A user whose grid hides party balances gets neither the direction nor the over-limit
  // chips; the over-limit chip needs a party of the result with a credit limit.
  static bool showsDirectionChips(const UserGrid& grid);
  static bool showsOverLimitChip(const std::vector<PartyBalance>& result, const UserGrid& grid);

  std::vector<PartyBalance> rows(const std::vector<PartyBalance>& result) const;
  // A direction, a category, the over-limit filter or a search text narrows the list.
  bool narrowed() const;
  std::string emptyText(const AppLocalizations& texts) const;

  // The name's first grapheme cluster, upper-cased; empty for an empty name.
  static QString avatar(const QString& name);

  static bool showsReminders(const std::vector<std::string>& rights);
  static bool showsImport(const std::vector<std::string>& rights, bool canWrite);
  static bool showsAdd(const std::vector<std::string>& rights, bool canWrite);
};

}  // namespace morvane
