// One person's card on the day's attendance page: the initial in the colour of the day's
// mark, the name and the in/out or weekly-off line, and the four chips that mark the day.
// The card is made once per person and shows each new row in place, so a chip with the
// keyboard focus keeps it while the day's list changes under it.
#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

class QLabel;
class QPushButton;

namespace morvane {

class StaffDayCard : public QFrame {
 public:
  using Mark = std::function<void(const std::string& status)>;
  // open runs on a tap of the person's line, mark with the chip's status on a chip's click.
  StaffDayCard(const AppLocalizations& texts, std::function<void()> open, Mark mark,
               QWidget* parent = nullptr);

  // Shows row with its subtitle (none when empty).
  void setRow(const StaffDayRow& row, const std::string& subtitle);
  QPushButton* chip(const std::string& status) const;

 private:
  QLabel* initial_;
  QLabel* name_;
  QLabel* subtitle_;
  std::vector<std::pair<std::string, QPushButton*>> chips_;
  std::optional<std::string> selected_;
  bool chipsDrawn_ = false;
  QString initialCss_;
};

}  // namespace morvane
