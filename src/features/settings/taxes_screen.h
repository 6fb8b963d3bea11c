// The taxes page ("/settings/taxes"): the GST section (registration, GSTIN and state, the
// HSN and place-of-supply switches), the TDS and TCS switches with their rates, the tax
// rates and tax groups, and the other-taxes card; three columns from 1100 wide, else one.
// It keeps no copy of the settings: its parts are made once and set in place from the live
// business row and lists, and every write goes through tryWrite, which turns the tax
// refusals into their messages. The rules live in TaxesPageModel and the dialogs' forms.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
template <class W>
class KeptWidgets;
class TaxTile;

class TaxesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TaxesScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~TaxesScreen() override;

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
  struct Parts;
  void refresh();
  void buildGst();
  void buildTdsTcs();
  void buildOther();
  void buildRates();
  void buildGroups();
  void place();
  void showGst(const AppLocalizations& t);
  void showTdsTcs(const AppLocalizations& t);
  void showOther(const AppLocalizations& t);
  void showRates(const AppLocalizations& t);
  void showGroups(const AppLocalizations& t);
  using OnItem = void (TaxesScreen::*)(const std::string& id);
  // The rows of ids, each made once with its buttons calling edit and flip with its id.
  std::vector<TaxTile*> keptTiles(KeptWidgets<TaxTile>& kept, const std::vector<std::string>& ids,
                                  const char* editKey, bool boldTitle, OnItem edit, OnItem flip);
  void editRate(const std::string& id);
  void switchRate(const std::string& id);
  void editGroup(const std::string& id);
  void switchGroup(const std::string& id);
  void editTdsTcs(const std::string& id);
  void switchTdsTcs(const std::string& id);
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
  // The columns; the sections move between them only when the layout changes.
  QVBoxLayout* wideColumns_[3] = {nullptr, nullptr, nullptr};
  QVBoxLayout* narrowColumn_ = nullptr;
  std::unique_ptr<Parts> parts_;

  Subscription businessWatch_, rightsWatch_, ratesWatch_, groupsWatch_, tdsWatch_;
};

}  // namespace morvane
