// The dialogs of the money accounts page: add an account, rename one, move money between
// places and correct a place's balance. Each checks its fields on Save and shows their
// messages under them; a form that passes goes to its submit function, which writes it
// and answers whether it was recorded: the dialog then closes, or stays with its fields.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "features/money/money_accounts_model.h"
#include "features/money/money_widgets.h"

class QComboBox;
class QVBoxLayout;
class QPushButton;
class QWidget;

namespace morvane {

template <class Value>
using MoneySubmit = std::function<void(const Value&, std::function<void(bool recorded)>)>;

// Holds the buttons and the busy state the four dialogs share.
class MoneyDialog : public QDialog {
 public:
  MoneyDialog(QWidget* parent, const QString& key, const std::string& title);

 protected:
  // Adds Cancel and Save; Save runs onSave.
  void addActions(std::function<void()> onSave);
  // Sends a checked value and closes once it is recorded.
  template <class Value>
  void send(const MoneySubmit<Value>& submit, const Value& value);
  void setBusy(bool busy);

  QVBoxLayout* column_;
  QPushButton* save_ = nullptr;
};

class AddAccountDialog : public MoneyDialog {
 public:
  AddAccountDialog(QWidget* parent, MoneySubmit<NewMoneyAccount> submit);

 private:
  void setKind(const std::string& kind);

  MoneySubmit<NewMoneyAccount> submit_;
  std::string kind_ = "bank";
  QPushButton* bank_;
  QPushButton* cash_;
  MoneyFormField name_;
  MoneyFormField last4_;
  MoneyFormField opening_;
};

class RenameAccountDialog : public MoneyDialog {
 public:
  // submit gets the new name; a name that is blank or unchanged closes with nothing.
  RenameAccountDialog(QWidget* parent, std::string current, MoneySubmit<std::string> submit);

 private:
  std::string current_;
  MoneySubmit<std::string> submit_;
  MoneyFormField name_;
};

class MoveMoneyDialog : public MoneyDialog {
 public:
  MoveMoneyDialog(QWidget* parent, std::vector<MoneyAccountBalance> places,
                  MoneySubmit<MoneyMove> submit);

 private:
  void save();

  std::vector<MoneyAccountBalance> places_;
  MoneySubmit<MoneyMove> submit_;
  QComboBox* from_;
  QComboBox* to_;
  MoneyFormField amount_;
  MoneyFormField note_;
};

class CorrectBalanceDialog : public MoneyDialog {
 public:
  CorrectBalanceDialog(QWidget* parent, MoneyAccountBalance place,
                       MoneySubmit<BalanceCorrection> submit);

 private:
  void save();

  MoneyAccountBalance place_;
  MoneySubmit<BalanceCorrection> submit_;
  MoneyFormField amount_;
  MoneyFormField note_;
};

}  // namespace morvane
