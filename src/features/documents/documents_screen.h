// The list of saved documents of one kind ("/documents/:type"): bill tiles newest first (a
// FaceList, so thousands of bills cost no widget each) under a search field and a bar of filters
// (party, dates and, for bills that carry money, due only), with a summary while any filter is set,
// the new-document button of the kind and, by kind, the repeat bills and the bills-from-orders
// buttons. The filters live in the page only; the rules live in DocumentsModel.
#pragma once

#include <QIcon>
#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/documents/documents_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ChipBar;
class FaceList;
class FloatingButton;

class DocumentsScreen : public QWidget {
  Q_OBJECT

 public:
  DocumentsScreen(ProviderContainer& container, std::string type, QWidget* parent = nullptr);

  const DocumentFilters& filters() const { return filters_; }
  FaceList* list() const { return bills_; }
  // Sets the filters as the chips would and reloads.
  void setFilters(DocumentFilters filters);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Follows the provider the filters call for.
  void follow();
  void redraw();
  void redrawControls();
  // The chips and the summary of kept; loading while the list is read again.
  void showFilters(const std::vector<BillSummary>& kept, bool loading);
  void pickParty();
  void pickRange();
  AsyncValue<std::vector<BillSummary>> documents() const;

  ProviderContainer& container_;
  DocumentsModel model_;
  DocumentFilters filters_;
  bool followingFiltered_ = false;
  RedrawWhenShown live_;
  std::vector<Subscription> watches_;
  Subscription list_;
  QLabel* title_ = nullptr;
  QToolButton* repeat_ = nullptr;
  QLineEdit* search_ = nullptr;
  QVBoxLayout* body_ = nullptr;  // the buttons and filters over the list
  ChipBar* chips_ = nullptr;
  QLabel* summary_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the spinner, error or empty text over the list
  QIcon partyIcon_;
  QIcon datesIcon_;
  QIcon dueIcon_;
  FaceList* bills_ = nullptr;
  QPushButton* fromOrders_ = nullptr;
  FloatingButton* add_ = nullptr;
  std::string newPath_;
  std::string drawnLanguage_;
};

}  // namespace morvane
