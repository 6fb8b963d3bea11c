// The global search dialog (openSearch): one field that finds bills, parties, products
// and serial numbers at once and opens the chosen one. Bills come from a one-shot read
// started for each query off the UI thread; the other three sections follow live lists
// for the current query. Each section is a heading over a list made once; a keystroke or
// a live change updates the rows by key, so the field keeps its text and the focus and
// each list its current row. The rules are GlobalSearchModel's.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <string>

#include "app/state/container.h"
#include "features/home/global_search_model.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace morvane {

class FaceList;

class SearchDialog : public QDialog {
  Q_OBJECT

 public:
  // pushPage opens a path on top of the current page; none means the router's push.
  SearchDialog(ProviderContainer& container, QWidget* parent,
               std::function<void(const std::string&)> pushPage = {});

  const GlobalSearchModel& model() const { return model_; }
  QLineEdit* field() const { return field_; }
  // The lists of the bills, parties, products and serial numbers, in that order.
  const std::array<FaceList*, 4>& lists() const { return lists_; }
  // Closes the dialog, then opens the page.
  void openPath(const std::string& path);

 protected:
  // Near the top of the window it was opened over, centred across it.
  void showEvent(QShowEvent* event) override;

 private:
  void onTextChanged(const QString& text);
  void watchLists();
  void readLists();
  void rebuild();

  ProviderContainer& container_;
  std::function<void(const std::string&)> pushPage_;
  GlobalSearchModel model_;
  QLineEdit* field_ = nullptr;
  QLabel* nothing_ = nullptr;
  std::array<QLabel*, 4> headings_{};
  std::array<FaceList*, 4> lists_{};
  std::map<std::string, std::string> routes_;  // by row key, for the rows that open
  Subscription partiesWatch_, itemsWatch_, serialsWatch_, rightsWatch_, gridWatch_;
};

SearchDialog* openSearch(QWidget* context, ProviderContainer& container);

}  // namespace morvane
