// The taxes page ("/settings/taxes"): the GST section (registration, GSTIN and state, the
// HSN and place-of-supply switches), the TDS and TCS switches with their rates, the tax
// rates and tax groups, and the other-taxes card; three columns from 1100 wide, else one.
// It keeps no copy of the settings: every part is redrawn from the live business row and
// lists, and every write goes through tryWrite, which turns the tax refusals into their
// messages. The rules live in TaxesPageModel and the dialogs' forms.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/settings/taxes_page_model.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;
class BillingRepository;

class TaxesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TaxesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const TaxesPageModel& model() const { return model_; }
  int columns() const { return columns_; }
  // As if the segment of that mode was chosen.
  void chooseMode(const std::string& mode);
  // Runs one write of the page off the UI thread; a failure shows its message while the
  // page is still there. savingRateBp names the rate of a group being saved.
  void tryWrite(std::function<void(BillingRepository&)> write, std::int64_t savingRateBp = 0);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  AppLocalizations texts() const;
  void refresh();
  QWidget* gstSection(const AppLocalizations& t);
  QWidget* tdsTcsSection(const AppLocalizations& t);
  QWidget* otherTaxesCard(const AppLocalizations& t);
  QWidget* ratesSection(const AppLocalizations& t);
  QWidget* groupsSection(const AppLocalizations& t);
  void askGstin(std::function<void(const GstinChoice&)> done, std::function<void()> cancelled);
  void openGroup(const std::optional<TaxRate>& group);
  void ensureParts();

  ProviderContainer& container_;
  TaxesPageModel model_;
  int columns_ = 0;
  bool ensured_ = false;

  QStackedWidget* stack_ = nullptr;
  QLabel* title_ = nullptr;
  QStackedWidget* modes_ = nullptr;  // the three columns, or the one
  QWidget* wide_ = nullptr;
  QWidget* narrow_ = nullptr;
  // The columns' contents, rebuilt on every redraw; the scroll areas stay.
  QVBoxLayout* wideColumns_[3] = {nullptr, nullptr, nullptr};
  QVBoxLayout* narrowColumn_ = nullptr;

  Subscription businessWatch_, rightsWatch_, ratesWatch_, groupsWatch_, tdsWatch_;
};

}  // namespace morvane
