// The product form ("/item/new" with the query "barcode" and "name", and
// "/item/:id/edit"): the title bar with the sticker, delete and settings actions, the side
// panel with the product settings, and the sections of the form. ItemFormModel holds the
// state and the save, ItemFormSections what shows; the page only follows them. A stored
// product shows a spinner until its row and its movement answer have both arrived. Save
// runs the write off the UI thread and closes the page, handing a new product's id back
// to the page that pushed the form. Leaving it with typed work not saved asks first.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/items/item_form_hooks.h"
#include "features/items/item_form_model.h"
#include "features/items/item_form_sections.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace morvane {

class ItemFormFields;

class ItemFormScreen : public QWidget, public AsksBeforeLeaving {
  Q_OBJECT

 public:
  ItemFormScreen(ProviderContainer& container, std::optional<std::string> itemId,
                 std::optional<std::string> barcode = std::nullopt,
                 std::optional<std::string> name = std::nullopt, QWidget* parent = nullptr);

  const ItemFormModel& model() const { return model_; }
  bool saving() const { return saving_; }
  // Whether leaving now would throw away what the person typed since the form opened.
  bool holdsWork() const;
  // Asks first when the form holds work; goes back (or runs next) when the person leaves.
  void leaveThen(std::function<void()> next) override;

 signals:
  // After a save, before the page closes: the new product's id, or none after an edit.
  void saved(std::optional<std::string> newId);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  ItemFormSections sections() const;
  ItemFormContext context() const;
  void loaded();
  void focusNameOnce();
  void relabel();
  // Makes the form's fields for the page's language, keeping the focused box and the scroll.
  void build();
  // Shows the fields as the model, the switches, the rights and the business now ask.
  void reshape();
  // Follows typing: the actions, the suggestions, the derived price and the warning.
  void follow();
  void pickUnits();
  void findHsn();
  void makeBarcode();
  void printSticker();
  void deleteProduct();
  void save();
  void finish(const ItemFormSaved& saved);

  ProviderContainer& container_;
  ItemFormModel model_;
  // What Save would have written as the form opened (after a stored product arrived):
  // what holdsWork compares with.
  std::optional<ItemFormSnapshot> start_;
  std::shared_ptr<ItemFormStore> store_;
  ItemFormHooks hooks_;
  std::vector<Subscription> watches_;
  bool ready_ = false;
  // A new product's form takes the keys at its name once it is on show.
  bool nameAwaitsFocus_ = false;
  bool saving_ = false;
  bool narrow_ = false;
  std::string drawnLanguage_;
  ProductSettings settings_;
  std::vector<std::string> rights_;
  bool gstRegular_ = true;
  bool asksHsn_ = true;

  QLabel* title_ = nullptr;
  QToolButton* sticker_ = nullptr;
  QToolButton* delete_ = nullptr;
  QToolButton* gear_ = nullptr;
  QWidget* panel_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  // Made once the form's state is there, and again only for another language.
  ItemFormFields* fields_ = nullptr;
};

}  // namespace morvane
