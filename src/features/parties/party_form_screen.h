// The page on which a customer or supplier is added ("/party/new", with an optional name)
// or edited ("/party/:id/edit"). The rules live in PartyFormModel; the page shows them,
// reads the stored row and the switches and lists through the live providers, and saves
// through the repository off the UI thread. After a save it hands the party's id to
// `saved`, whose caller closes the page and gives the id back to the page that opened it.
// Going back (Esc, the menu) from typed work asks first, as the product form does.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/parties/party_form_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace morvane {

class CategoryField;
class StatePicker;

class PartyFormScreen : public QWidget, public AsksBeforeLeaving {
 public:
  using Saved = std::function<void(const std::string& partyId)>;

  PartyFormScreen(ProviderContainer& container, std::optional<std::string> id,
                  std::optional<QString> name, Saved saved, QWidget* parent = nullptr);

  const PartyFormModel& model() const { return model_; }
  // Whether going away would throw typed work away: the fields differ from what the form
  // showed when it was opened (or loaded).
  bool holdsWork() const;
  void leaveThen(std::function<void()> next) override;

 protected:
  // The page is built once it sits under a text scope: the router makes it without parent.
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void build();
  void fillFromModel();
  void refresh();
  void showCategories();
  void showErrors(const PartyFormErrors& errors);
  void save();
  void finishSave();
  bool tdsOn() const;
  bool tcsOn() const;

  ProviderContainer& container_;
  PartyFormModel model_;
  Saved saved_;
  Subscription partyWatch_;
  std::vector<Subscription> watches_;

  QLabel* title_ = nullptr;
  QWidget* body_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QWidget* openingBlock_ = nullptr;
  QRadioButton* owesMe_ = nullptr;
  QRadioButton* iOwe_ = nullptr;
  QLineEdit* opening_ = nullptr;
  QPushButton* moreDetails_ = nullptr;
  QWidget* details_ = nullptr;
  CategoryField* category_ = nullptr;
  QLineEdit* creditLimit_ = nullptr;
  QWidget* priceListRow_ = nullptr;
  QComboBox* priceList_ = nullptr;
  QCheckBox* commission_ = nullptr;
  QWidget* commissionRow_ = nullptr;
  QRadioButton* commissionPercent_ = nullptr;
  QRadioButton* commissionAmount_ = nullptr;
  QLabel* commissionPrefix_ = nullptr;
  QLabel* commissionSuffix_ = nullptr;
  QLineEdit* commissionValue_ = nullptr;
  QPlainTextEdit* address_ = nullptr;
  QPlainTextEdit* shipping_ = nullptr;
  QPlainTextEdit* gstAddress_ = nullptr;
  QLineEdit* pincode_ = nullptr;
  StatePicker* state_ = nullptr;
  QLineEdit* gstin_ = nullptr;
  QWidget* panRow_ = nullptr;
  QLineEdit* pan_ = nullptr;
  QWidget* tdsRow_ = nullptr;
  QComboBox* tdsRate_ = nullptr;
  QPushButton* save_ = nullptr;
  std::map<std::string, QLabel*> errors_;
  bool filling_ = false;
  bool built_ = false;
  // The fields as the form was opened with them, none before the party was loaded.
  std::optional<PartyFormFields> start_;
};

}  // namespace morvane
