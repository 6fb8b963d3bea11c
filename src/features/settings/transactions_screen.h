// The numbering page ("/settings/transactions"): a prefix and a start number for each of
// the eleven numbered kinds, saved together, the shared-numbering card, the custom bill
// fields, the buttons of the additional charges and the printed names, and four bill
// switches that save at once. The rules live in NumberingModel; the page takes the
// stored values once, asks which kinds have started off the UI thread and writes only
// through the repository.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/settings/numbering_model.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace morvane {

class AppLocalizations;
class BillFieldsSection;
class BillingRepository;

class TransactionsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TransactionsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const NumberingModel& model() const { return model_; }
  bool mayEdit() const;
  // As if the menu entry of that suggestion was chosen.
  void choosePrefix(const std::string& kind, const std::string& prefix);
  void typeStart(const std::string& kind, const QString& text);
  void save();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct KindRow {
    QWidget* box = nullptr;
    QLabel* name = nullptr;
    QToolButton* picker = nullptr;
    QLabel* note = nullptr;
    QLineEdit* start = nullptr;
    QLabel* startNote = nullptr;
  };
  struct Switch {
    QCheckBox* box = nullptr;
    QLabel* hint = nullptr;
  };

  AppLocalizations texts() const;
  void businessChanged();
  void askStarted(std::optional<PrefixMap> prefixes);
  void openMenu(const std::string& kind);
  void showState();
  void placeRows();
  void saveSwitch(std::function<void(BillingRepository&, bool)> write, bool on);

  ProviderContainer& container_;
  NumberingModel model_;
  bool saving_ = false;
  int columns_ = 0;

  QStackedWidget* stack_ = nullptr;
  QLabel* title_ = nullptr;
  QToolButton* save_ = nullptr;
  QLabel* sharedTitle_ = nullptr;
  QLabel* sharedText_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* hint_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::map<std::string, KindRow> rows_;
  QToolButton* charges_ = nullptr;
  QToolButton* names_ = nullptr;
  std::map<std::string, Switch> switches_;
  BillFieldsSection* fields_ = nullptr;

  Subscription businessWatch_, rightsWatch_;
};

}  // namespace morvane
