// One row of a rate list on the taxes page: title, subtitle, the percentage in bold and,
// for a person who may change settings, an edit button and an on/off button. A row is made
// once for the rate or group it shows and updated in place, so a live change of the list
// leaves the focus on its buttons; the buttons say what a click does through their key and
// tooltip, and the page looks the row's item up by id when one is clicked.
#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QToolButton;

namespace morvane {

class AppLocalizations;

class TaxTile : public QWidget {
 public:
  struct Item {
    std::string title;
    std::string subtitle;
    std::string percent;  // empty: no figure
    bool on = true;
    bool mayChange = false;
  };

  // editKey and editTooltip name the edit button ("tgEditRate", …).
  TaxTile(const char* editKey, bool boldTitle, QWidget* parent);

  void setItem(const AppLocalizations& texts, const std::string& editTooltip, const Item& item);
  QToolButton* edit() const { return edit_; }
  QToolButton* onOff() const { return onOff_; }

 private:
  QLabel* title_;
  QLabel* subtitle_;
  QLabel* percent_;
  QToolButton* edit_;
  QToolButton* onOff_;
};

}  // namespace morvane
