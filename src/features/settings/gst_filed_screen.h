// The GST-filed months page ("/settings/gst-filed"): the hint, one tile per live mark
// (newest month first) and, for an owner on a computer that may write, the floating
// "Mark a month filed" button and an undo button per tile. The mark dialog (GstMarkDialog)
// answers the month, return, filing date and ARN; the page then writes the mark, and an
// undo asks first. Rules in GstFiledModel.
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/settings/gst_filed_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;
class BillingRepository;
template <class W>
class KeptWidgets;

class GstMarkDialog : public QDialog {
  Q_OBJECT

 public:
  GstMarkDialog(const GstFiledModel& model, QWidget* parent);
  const GstFiledModel::Mark& mark() const { return mark_; }
  // As if that day was picked in the date picker.
  void pickDate(const std::string& date);

 signals:
  void closedWith(std::optional<GstFiledModel::Mark> mark);

 private:
  void showDate();

  GstFiledModel model_;
  GstFiledModel::Mark mark_;
  QComboBox* month_;
  QPushButton* date_;
  QLineEdit* arn_;
  std::optional<GstFiledModel::Mark> result_;
};

class GstFiledScreen : public QWidget {
  Q_OBJECT

 public:
  explicit GstFiledScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~GstFiledScreen() override;

  GstFiledModel model() const;
  void mark();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppLocalizations texts() const;
  void build();
  QWidget* makeTile(const std::string& id);
  void refresh();
  void unmark(const GstFiling& filing);
  void write(std::function<void(BillingRepository&)> work);

  ProviderContainer& container_;
  // The title, the hint and the tiles, made once; a tile is kept by its mark's id.
  QLabel* title_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* none_ = nullptr;
  std::unique_ptr<KeptWidgets<QWidget>> tiles_;
  std::vector<GstFiling> filings_;  // as the tiles show them
  QVBoxLayout* column_ = nullptr;
  QToolButton* fab_ = nullptr;
  Subscription filingsWatch_, rightsWatch_, canWriteWatch_;
};

// The live marks of the open business, newest month first.
extern const StreamProvider<std::vector<GstFiling>> gstFilingsProvider;

}  // namespace morvane
