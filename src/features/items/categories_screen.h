// The categories page ("/items/categories"): every category in use with its number of
// products, then the products without one; renaming a category (which merges or clears
// it), moving ticked products into one and starting a new one by a move. Rules live in
// CategoriesModel; writes go through the repository off the UI thread.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/items/categories_model.h"

class QVBoxLayout;

namespace morvane {

class FloatingButton;

class CategoriesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CategoriesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const CategoriesModel& model() const { return model_; }

 private:
  void follow();
  void redraw();
  bool mayChange() const;
  void rename(const std::string& category);
  void startNew();
  void move(const std::string& target);

  ProviderContainer& container_;
  CategoriesModel model_;
  std::vector<Subscription> watches_;
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  FloatingButton* add_ = nullptr;
  bool redrawQueued_ = false;
};

}  // namespace morvane
