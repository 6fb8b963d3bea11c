// The small pieces the money, passbook and expense pages share: a labelled text field
// with its message line (an amount field has the "₹ " prefix), a selectable chip, a card
// that reacts to a tap, and one repository write run off the UI thread whose failure the
// page shows.
#pragma once

#include <QFrame>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"

class QBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class BillingRepository;

struct MoneyFormField {
  QLineEdit* edit = nullptr;
  QLabel* error = nullptr;  // key + "-error"

  std::string text() const;
  void showError(const std::optional<std::string>& message) const;
};

// The field is named key; an amount field takes a decimal keyboard's characters.
MoneyFormField addMoneyFormField(QWidget* parent, QBoxLayout* into, const QString& key,
                                 const QString& label, bool amount = false);

// A checkable chip under its key, in the chip look.
QPushButton* selectChip(QWidget* parent, const QString& key, const QString& text, bool selected);

QLabel* styledLabel(QWidget* parent, const QString& text, const char* textStyle = nullptr);
// styledLabel in bold.
QLabel* boldLabel(QWidget* parent, const QString& text, const char* textStyle = nullptr);

// A page's scrolling column at most 640 wide (rows are added to `rows` inside `content`)
// and, with a floating button, the row under it that holds the button at its right.
struct PageBody {
  QWidget* content = nullptr;
  QVBoxLayout* rows = nullptr;
  QWidget* fabRow = nullptr;
};
PageBody addPageBody(QWidget* page, bool withFab);
// Removes the items after the first `keep` of a layout, nested layouts too; widgets are
// hidden and detached before they are deleted, so a button may clear its own row.
void clearRows(QLayout* layout, int keep = 0);

// Until the page's values are there: their failure as an error view, else a spinner,
// then a stretch; true when one was added (the page then shows nothing more).
bool addLoadState(QVBoxLayout* rows, QWidget* content, const std::exception_ptr& error, bool ready);
// The page's floating button with a plus icon at the right of its row.
QPushButton* addFab(QWidget* fabRow, const QString& key, const QString& text,
                    std::function<void()> onClick);

// A card (the theme's card look) that runs onTap when clicked.
class TapCard : public QFrame {
 public:
  explicit TapCard(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// Runs work on the open business's repository off the UI thread; then done(true), or the
// failure shown through showError over page and done(false). Nothing is heard once the
// page is gone.
void runMoneyWrite(QWidget* page, ProviderContainer& container,
                   std::function<void(BillingRepository&)> work, std::function<void(bool)> done);

}  // namespace morvane
