// The page is made once; each round of changes of the product list or of the user's
// access sets the title and the floating button in place and hands the rows to one face
// list, which follows them by category, and hands an open move dialog its new offer.
#include "features/items/categories_screen.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"
#include "core/ui/widgets/floating_button.h"
#include "features/items/category_move_dialog.h"
#include "features/items/move_choices.h"
#include "features/items/price_list_name_dialog.h"
#include "features/items/price_list_write.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The numbers of the list's icons.
enum Icon { kFolder, kNoFolder, kMove, kRename };
}  // namespace

// Builds the widgets once, subscribes to the three sources that redraw() reads and draws the first
// state directly, so the page has its texts and rows when the constructor returns.
CategoriesScreen::CategoriesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("categories-screen"));
  QVBoxLayout* rows = narrowPageColumn(this);
  QWidget* content = rows->parentWidget();
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  title_ = new QLabel(content);
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  rows->addWidget(title_);
  list_ = new FaceList(content);
  list_->setObjectName(QStringLiteral("category-list"));
  // The order must match enum Icon, whose values 0 to 3 are used as positions in this list: a new
  // icon needs its place in both.
  list_->setIcons({style()->standardIcon(QStyle::SP_DirIcon),
                   style()->standardIcon(QStyle::SP_DialogDiscardButton),
                   style()->standardIcon(QStyle::SP_ArrowRight),
                   style()->standardIcon(QStyle::SP_FileDialogDetailedView)});
  connect(list_, &FaceList::pressed, this,
          [this](const std::string& key, const std::string& button) {
            // A row is known here only by its key; the row without a category gives none and has
            // no action.
            const auto category = categoryOf(key);
            if (!category) return;
            if (button == "move") move(*category);
            if (button == "rename") rename(*category);
          });
  rows->addWidget(list_);
  rows->addStretch(1);
  add_ = new FloatingButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                            q(t.newCategory()), this);
  add_->setObjectName(QStringLiteral("new-category"));
  connect(add_, &QPushButton::clicked, this, [this] { startNew(); });

  auto later = [this] { follow(); };
  watches_.push_back(container_.listen(itemsProvider(std::string()), later));
  watches_.push_back(container_.listen(canWriteProvider, later));
  watches_.push_back(container_.listen(rightsProvider, later));
  redraw();
}

// Only the leading prefix is cut off, so a category that itself starts with "category-" comes back
// whole. "category-Tea" gives "Tea", while "no-category" does not start with the prefix and gives
// none.
std::optional<std::string> CategoriesScreen::categoryOf(const std::string& key) {
  const std::string prefix = "category-";
  if (key.rfind(prefix, 0) != 0) return std::nullopt;
  return key.substr(prefix.size());
}

bool CategoriesScreen::mayChange() const {
  return CategoriesModel::mayChange(container_.read(canWriteProvider),
                                    container_.read(rightsProvider));
}

// Several changes in one turn of the event loop end in a single redraw: the first sets the flag
// and queues a zero timer, the others return at once. With this as the timer's context, nothing
// runs if the page is gone by then.
void CategoriesScreen::follow() {
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the drawing, so a change that comes in during redraw() queues another round
    // instead of being lost.
    redrawQueued_ = false;
    redraw();
  });
}

void CategoriesScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto items = container_.read(itemsProvider(std::string()));
  const auto* loaded = items.valueOrNull();
  // While the products are loading or could not be loaded the model gets an empty list, and the
  // page shows just the row without a category, with a count of 0.
  model_.setItems(loaded ? *loaded : std::vector<ItemStock>());
  const bool editable = mayChange();
  add_->setText(q(t.newCategory()));
  add_->setVisible(editable);
  title_->setText(q(t.categories()));

  std::vector<RowFace> faces;
  for (const auto& category : model_.categories()) {
    RowFace face;
    face.key = "category-" + category.category;
    face.icon = kFolder;
    face.title = q(category.category);
    face.lines = {q(t.productsCount(category.count))};
    face.opens = false;
    // Without the right to change, a row carries no buttons. The button keys "move" and "rename"
    // are the words the pressed handler compares with.
    if (editable) {
      face.buttons = {{"move", QString(), kMove, q(t.moveToCategory())},
                      {"rename", QString(), kRename, q(t.renameCategory())}};
    }
    faces.push_back(std::move(face));
  }
  RowFace none;
  none.key = "no-category";
  none.icon = kNoFolder;
  none.title = q(t.noCategory());
  none.lines = {q(t.productsCount(model_.withoutCategory()))};
  none.opens = false;
  faces.push_back(std::move(none));
  list_->setFaces(std::move(faces));

  // The pointer becomes null once the dialog is deleted. An open dialog gets the offer for its own
  // target from the new list, so a product that has meanwhile entered that category drops out of
  // it.
  if (moveDialog_) moveDialog_->setProducts(model_.movable(moveDialog_->target()));
}

// The right is asked again here, as in startNew() and move(), because access can change between
// the drawing of a button and its press.
void CategoriesScreen::rename(const std::string& category) {
  if (!mayChange()) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  NameDialogSetup setup{t.renameCategory(), t.category(),    category, CategoriesModel::kNameMax,
                        "category-name",    "category-save", nullptr,  {}};
  // The answer comes later, when the page may already be deleted, so the callback holds a guarded
  // pointer and checks it before touching any member.
  QPointer<CategoriesScreen> self(this);
  askCatalogueName(this, setup, [self, category](std::optional<PriceListAnswer> answer) {
    if (!self) return;
    // A cancel has no answer and becomes nullopt, which the model turns into no change, just as
    // for the same name.
    const auto change = CategoriesModel::rename(
        category, answer ? std::optional<std::string>(answer->name) : std::nullopt);
    if (!change) return;
    // The write captures its own copy of the change and no widget, as it runs off the UI thread.
    writeThen(self->container_, self, [change = *change](BillingRepository& r) {
      r.renameCategory(change.from, change.to);
    });
  });
}

// No category is written here: the name becomes the target of a move, and the category comes into
// being when products are saved into it. A cancel or an empty name ends without opening the move
// dialog.
void CategoriesScreen::startNew() {
  if (!mayChange()) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  NameDialogSetup setup{t.newCategory(), t.category(),    {},      CategoriesModel::kNameMax,
                        "category-name", "category-save", nullptr, {}};
  QPointer<CategoriesScreen> self(this);
  askCatalogueName(this, setup, [self](std::optional<PriceListAnswer> answer) {
    if (!self || !answer || answer->name.empty()) return;
    self->move(answer->name);
  });
}

void CategoriesScreen::move(const std::string& target) {
  if (!mayChange()) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* dialog = new CategoryMoveDialog(t, target, this);
  // The dialog deletes itself after closing, which also empties moveDialog_, so redraw() stops
  // feeding it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setProducts(model_.movable(target));
  moveDialog_ = dialog;
  QPointer<CategoriesScreen> self(this);
  connect(dialog, &QDialog::accepted, this, [self, dialog, target] {
    // The ticks are read while the dialog still exists, as accepted is emitted before the
    // deletion. Saving with nothing ticked writes nothing.
    const std::vector<std::string> ids = dialog->choices()->ticked();
    if (!self || ids.empty()) return;
    writeThen(self->container_, self,
              [ids, target](BillingRepository& r) { r.moveToCategory(ids, target); });
  });
  dialog->open();
}

}  // namespace morvane
