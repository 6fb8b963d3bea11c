/*
 * Narrows an already searched party list to the rows the page shows, and decides which chips and
 * buttons appear. The search text is not applied here: it only counts as narrowing, which picks
 * the empty text. Rights and grid come in as arguments, so the static tests depend on no filter
 * state.
 */
#include "features/parties/party_list_model.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include "features/parties/party_page_rights.h"
#include "features/parties/reminder_list.h"

namespace morvane {
namespace {

// Puts a balance on the same scale as `direction`: 25000 paise gives 1, -300 gives -1. A settled
// party gives 0 and so matches neither direction chip.
int signOf(std::int64_t paise) { return paise > 0 ? 1 : (paise < 0 ? -1 : 0); }

}  // namespace

void PartyListModel::chooseDirection(int value) {
  direction = value;
  overLimit = false;
}

void PartyListModel::toggleCategory(const std::string& name) {
  if (category == name) {
    category.reset();
  } else {
    category = name;
  }
}

bool PartyListModel::showsDirectionChips(const UserGrid& grid) {
  return grid.can("party_balance", "view");
}

bool PartyListModel::showsOverLimitChip(const std::vector<PartyBalance>& result,
                                        const UserGrid& grid) {
  return showsDirectionChips(grid) &&
         std::any_of(result.begin(), result.end(),
                     [](const PartyBalance& p) { return p.party.creditLimitPaise.has_value(); });
}

std::vector<PartyBalance> PartyListModel::rows(const std::vector<PartyBalance>& result) const {
  std::vector<PartyBalance> kept;
  for (const PartyBalance& p : result) {
    // Switching over-limit on leaves `direction` set, so the direction is ignored here and applies
    // again once over-limit is switched off.
    if (overLimit) {
      // Exactly at the limit is not over it: with a limit of 50000 paise, 50000 is dropped and
      // 50001 kept.
      if (!p.party.creditLimitPaise || p.balancePaise <= *p.party.creditLimitPaise) continue;
    } else if (direction != 0 && signOf(p.balancePaise) != direction) {
      continue;
    }
    if (category && p.party.category != *category) continue;
    kept.push_back(p);
  }
  return kept;
}

bool PartyListModel::narrowed() const {
  return direction != 0 || category.has_value() || overLimit || !search.empty();
}

std::string PartyListModel::emptyText(const AppLocalizations& t) const {
  return narrowed() ? t.noResults() : t.noParties();
}

QString PartyListModel::avatar(const QString& name) {
  if (name.isEmpty()) return {};
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  const qsizetype end = graphemes.toNextBoundary();
  // A cluster can span several QChars, so cutting after one could split a surrogate pair or lose
  // an accent.
  return name.left(end > 0 ? end : name.size()).toUpper();
}

bool PartyListModel::showsReminders(const std::vector<std::string>& rights) {
  return remindersOpenable(rights);
}

bool PartyListModel::showsImport(const std::vector<std::string>& rights, bool canWrite) {
  return canWrite && holdsAnyRight(rights, {"parties"});
}

bool PartyListModel::showsAdd(const std::vector<std::string>& rights, bool canWrite) {
  return canWrite && holdsAnyRight(rights, {"parties", "billing", "purchases", "orders"});
}

}  // namespace morvane
