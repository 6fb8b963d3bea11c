// Showing a drop-down's entries without disturbing the person choosing from it: the list is
// filled again only when its entries differ from what it holds, an open list keeps the row
// it stands on, and the choice moves only while the list is closed. No signal of the
// drop-down fires, so a live change never reads as the person's choice. UI thread only.
#pragma once

#include <vector>

#include <QString>
#include <QVariant>

class QComboBox;

namespace morvane {

struct Choice {
  QString label;
  QVariant data = {};
  bool operator==(const Choice&) const = default;
};

// Refills the drop-down only when the entries differ from what it lists, and moves to
// `current` (-1 for none) only while its list is closed.
void showChoices(QComboBox* box, const std::vector<Choice>& entries, int current);

}  // namespace morvane
