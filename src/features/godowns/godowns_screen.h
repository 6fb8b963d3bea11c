// The godowns page: the main godown cards, the godowns and vans with their dialog, and
// this computer's counter godown. Follows the godowns, firms, rights and the counter
// choice live; the part below the top bar is made again on each change.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/container.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class GodownsScreen : public QWidget {
 public:
  using Open = std::function<void(const std::string& uri)>;
  GodownsScreen(ProviderContainer& container, Open open, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void showBody();

  ProviderContainer& container_;
  Open open_;
  bool built_ = false;
  QPushButton* add_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
