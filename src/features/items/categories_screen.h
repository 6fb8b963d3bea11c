// The categories page ("/items/categories"): every category in use with its number of
// products, then the products without one; renaming a category (which merges or clears
// it), moving ticked products into one and starting a new one by a move. Rules live in
// CategoriesModel; writes go through the repository off the UI thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/items/categories_model.h"

class QLabel;

namespace morvane {

class CategoryMoveDialog;
class FaceList;
class FloatingButton;

class CategoriesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CategoriesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const CategoriesModel& model() const { return model_; }
  // One row per category ("category-" and the category), then "no-category".
  FaceList* list() const { return list_; }

 private:
  // The category of a row's key; none for the row without a category.
  static std::optional<std::string> categoryOf(const std::string& key);
  void follow();
  void redraw();
  bool mayChange() const;
  void rename(const std::string& category);
  void startNew();
  void move(const std::string& target);

  ProviderContainer& container_;
  CategoriesModel model_;
  std::vector<Subscription> watches_;
  QLabel* title_ = nullptr;
  FaceList* list_ = nullptr;
  FloatingButton* add_ = nullptr;
  QPointer<CategoryMoveDialog> moveDialog_;
  bool redrawQueued_ = false;
};

}  // namespace morvane
