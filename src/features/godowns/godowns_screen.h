// The godowns page: the main godown cards, the godowns and vans with their dialog, and
// this computer's counter godown. Follows the godowns, firms, rights and the counter
// choice live and updates its widgets in place.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/local/tables.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

template <class W>
class KeptWidgets;
class GodownCard;
class GodownDropdown;

class GodownsScreen : public QWidget {
 public:
  using Open = std::function<void(const std::string& uri)>;
  GodownsScreen(ProviderContainer& container, Open open, QWidget* parent = nullptr);
  ~GodownsScreen() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void buildBody();
  void showBody();
  void edit(const std::string& godownId);

  ProviderContainer& container_;
  Open open_;
  bool built_ = false;
  QPushButton* add_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* spinner_ = nullptr;
  std::unique_ptr<KeptWidgets<GodownCard>> cards_;
  QWidget* empty_ = nullptr;
  QPushButton* addFirst_ = nullptr;
  QWidget* counter_ = nullptr;
  GodownDropdown* dropdown_ = nullptr;
  std::optional<std::string> shownCounter_;
  std::vector<Godown> godowns_;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
