// The page is redrawn whole, once per round of changes of the product list or of the
// user's access. The move dialog works on the product list of the last redraw.
#include "features/items/categories_screen.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/floating_button.h"
#include "features/items/price_list_name_dialog.h"
#include "features/items/price_list_write.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QWidget* categoryRow(QWidget* parent, const QIcon& icon, const std::string& title,
                     const std::string& count) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  auto* mark = new QLabel(row);
  mark->setPixmap(icon.pixmap(24, 24));
  line->addWidget(mark);
  auto* texts = new QVBoxLayout();
  texts->addWidget(new QLabel(q(title), row));
  auto* counted = new QLabel(q(count), row);
  counted->setObjectName(QStringLiteral("count"));
  counted->setProperty("textStyle", QStringLiteral("bodySmall"));
  texts->addWidget(counted);
  line->addLayout(texts, 1);
  return row;
}
}  // namespace

CategoriesScreen::CategoriesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("categories-screen"));
  rows_ = narrowPageColumn(this);
  content_ = rows_->parentWidget();
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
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

bool CategoriesScreen::mayChange() const {
  return CategoriesModel::mayChange(container_.read(canWriteProvider),
                                    container_.read(rightsProvider));
}

void CategoriesScreen::follow() {
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    redrawQueued_ = false;
    redraw();
  });
}

void CategoriesScreen::redraw() {
  clearColumn(rows_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto items = container_.read(itemsProvider(std::string()));
  const auto* loaded = items.valueOrNull();
  model_.setItems(loaded ? *loaded : std::vector<ItemStock>());
  const bool editable = mayChange();
  add_->setText(q(t.newCategory()));
  add_->setVisible(editable);

  auto* title = new QLabel(q(t.categories()), content_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  rows_->addWidget(title);
  for (const auto& category : model_.categories()) {
    auto* row = categoryRow(content_, style()->standardIcon(QStyle::SP_DirIcon), category.category,
                            t.productsCount(category.count));
    row->setObjectName(q("category-" + category.category));
    if (editable) {
      auto* move = new QToolButton(row);
      move->setObjectName(q("move-to-" + category.category));
      move->setToolTip(q(t.moveToCategory()));
      move->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
      move->setAutoRaise(true);
      connect(move, &QToolButton::clicked, this,
              [this, target = category.category] { this->move(target); });
      row->layout()->addWidget(move);
      auto* rename = new QToolButton(row);
      rename->setObjectName(q("rename-" + category.category));
      rename->setToolTip(q(t.renameCategory()));
      rename->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
      rename->setAutoRaise(true);
      connect(rename, &QToolButton::clicked, this,
              [this, from = category.category] { this->rename(from); });
      row->layout()->addWidget(rename);
    }
    rows_->addWidget(row);
  }
  auto* none = categoryRow(content_, style()->standardIcon(QStyle::SP_DialogDiscardButton),
                           t.noCategory(), t.productsCount(model_.withoutCategory()));
  none->setObjectName(QStringLiteral("no-category"));
  rows_->addWidget(none);
  rows_->addStretch(1);
}

void CategoriesScreen::rename(const std::string& category) {
  if (!mayChange()) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  NameDialogSetup setup{t.renameCategory(), t.category(),    category, CategoriesModel::kNameMax,
                        "category-name",    "category-save", nullptr,  {}};
  QPointer<CategoriesScreen> self(this);
  askCatalogueName(this, setup, [self, category](std::optional<PriceListAnswer> answer) {
    if (!self) return;
    const auto change = CategoriesModel::rename(
        category, answer ? std::optional<std::string>(answer->name) : std::nullopt);
    if (!change) return;
    writeThen(self->container_, self, [change = *change](BillingRepository& r) {
      r.renameCategory(change.from, change.to);
    });
  });
}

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
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("move-dialog"));
  const QString title = q(t.moveToCategory() + ": " + target);
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  auto* scroll = new QScrollArea(dialog);
  scroll->setFixedSize(420, 420);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget();
  auto* listRows = new QVBoxLayout(list);
  auto ticks = std::make_shared<MoveTicks>();
  for (const auto& item : model_.movable(target)) {
    auto* row = new QCheckBox(q(item.name + "\n" + item.category.value_or(t.noCategory())), list);
    row->setObjectName(q("move-" + item.name));
    connect(row, &QCheckBox::toggled, dialog,
            [ticks, id = item.id](bool on) { ticks->set(id, on); });
    listRows->addWidget(row);
  }
  listRows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(dialog, QStringLiteral("move-save"), q(t.save()));
  connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(save);
  column->addLayout(actions);
  QPointer<CategoriesScreen> self(this);
  connect(dialog, &QDialog::accepted, this, [self, ticks, target] {
    if (!self || ticks->ids().empty()) return;
    writeThen(self->container_, self, [ids = ticks->ids(), target](BillingRepository& r) {
      r.moveToCategory(ids, target);
    });
  });
  dialog->open();
}

}  // namespace morvane
