// The party list ("/parties", and the phone home page's second view): a search field, the
// reminders, import and add buttons by rights, the direction, over-limit and category
// chips, and one row per party with its avatar, phone and balance, opening the party's
// page (a FaceList, so thousands of parties cost no widget each). The search result and
// the categories are live; the rules live in PartyListModel.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/parties/party_list_model.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class ChipBar;
class FaceList;

class PartiesScreen : public QWidget {
 public:
  explicit PartiesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const PartyListModel& model() const { return model_; }
  FaceList* rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followSearch();
  void redraw();
  void showChips(const std::vector<PartyBalance>* result);
  void showRows();
  void open(const std::string& path);

  ProviderContainer& container_;
  PartyListModel model_;
  RedrawWhenShown live_;
  std::vector<Subscription> watches_;
  Subscription resultWatch_;
  QLineEdit* search_ = nullptr;
  QPushButton* reminders_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* add_ = nullptr;
  ChipBar* chips_ = nullptr;
  bool overLimitShown_ = false;
  QVBoxLayout* state_ = nullptr;  // the spinner, error or empty text over the rows
  FaceList* rows_ = nullptr;
  std::string drawnLanguage_;
  bool drawnScoped_ = false;
};

}  // namespace morvane
