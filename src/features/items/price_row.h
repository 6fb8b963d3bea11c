// The building blocks of the product form's price rows: the money field (prices,
// percentages and costs), the tax choice, the unit level choice of a price kind and the
// row that lays them out: one line in a wide page, the main field over its extras below
// 600 points. Each reports changes through a callback; the form's model decides.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "features/items/count_levels.h"
#include "features/items/item_prices.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;

namespace morvane {

class MoneyField : public QWidget {
  Q_OBJECT

 public:
  // Takes only 0-9, "." and ","; "₹ " before an amount, "%" after a percentage.
  MoneyField(const QString& key, const QString& label, bool percent, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  std::string text() const;
  // Between an amount and a percentage: the sign beside the box and the check follow.
  void setPercent(bool percent);
  // Shows the field's check; true when it passes. A required field fails when empty.
  bool check(const AppLocalizations& texts, bool required = false);

 signals:
  void edited(const std::string& text);

 private:
  QLabel* rupee_;
  QLineEdit* edit_;
  QLabel* percentSign_;
  QLabel* error_;
  bool percent_;
};

// "With tax" (true) and "Without tax" (false), showing includesTax.
QComboBox* taxChoice(QWidget* parent, const QString& key, const AppLocalizations& texts,
                     bool includesTax, std::function<void(bool)> chosen);

// "/ box", "/ pcs"... keyed "item-" + kind + "-level"; chosen runs on the person's choice.
QComboBox* levelChoice(QWidget* parent, PriceKind kind, std::function<void(int)> chosen);
// Lists the levels and stands on current without firing a signal; hidden for fewer than two.
void showLevels(QComboBox* box, const std::vector<CountLevel>& levels, int current, bool enabled);

class PriceRow : public QWidget {
 public:
  static constexpr int kNarrowBelow = 600;

  // extras: the level and tax choices (either may be null); after: an optional field.
  PriceRow(QWidget* main, std::vector<QWidget*> extras, QWidget* after, QWidget* parent = nullptr);

  bool narrow() const { return narrow_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(bool narrow);

  QWidget* main_;
  std::vector<QWidget*> extras_;
  QWidget* after_;
  bool narrow_ = false;
  bool arranged_ = false;
};

}  // namespace morvane
