/*
 * Keeps a list of choices and, apart from it, the ids that are ticked. Rows are merged by id in
 * KeyedRows while ticks live in ticks_, so a tick follows its product when rows move. Clicks
 * through toggle and edits by a view both end in setData, the one place where a row's tick is
 * changed and announced.
 */
#include "features/items/move_choices.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace morvane {

MoveChoices::MoveChoices(QObject* parent) : KeyedRows(parent) {}

void MoveChoices::setChoices(std::vector<MoveChoice> choices) {
  std::unordered_set<std::string> offered;
  for (const MoveChoice& choice : choices) offered.insert(choice.id);
  // A copy, since unticking inside the loop changes the list that ids() refers to.
  const std::vector<std::string> held = ticks_.ids();
  for (const std::string& id : held)
    if (!offered.contains(id)) ticks_.set(id, false);
  // Comes last because it moves the choices away; their ids were needed above.
  mergeRows(std::move(choices),
            [](const MoveChoice& choice) -> const std::string& { return choice.id; });
}

void MoveChoices::toggle(const QModelIndex& index) {
  if (!index.isValid() || index.row() >= rowCount()) return;
  const bool on = ticks_.ticked(rows()[static_cast<std::size_t>(index.row())].id);
  // Goes through setData so that the view hears of the change and repaints the box.
  setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QModelIndex MoveChoices::indexOf(const std::string& id) const {
  const auto found = std::find_if(rows().begin(), rows().end(),
                                  [&](const MoveChoice& choice) { return choice.id == id; });
  return found == rows().end() ? QModelIndex() : index(static_cast<int>(found - rows().begin()));
}

QVariant MoveChoices::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MoveChoice& choice = rows()[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return choice.text;
  if (role == Qt::CheckStateRole)
    return static_cast<int>(ticks_.ticked(choice.id) ? Qt::Checked : Qt::Unchecked);
  return {};
}

bool MoveChoices::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount()) return false;
  // Only a full check ticks the row; a partial one counts as unticked.
  const bool on = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
  ticks_.set(rows()[static_cast<std::size_t>(index.row())].id, on);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags MoveChoices::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

}  // namespace morvane
