// A tap on a row, Enter or Space on the current row toggles its tick, the tick box too:
// the delegate leaves the mouse to the view, so a tap on the box toggles once.
#include "features/items/category_move_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/views/row_activation.h"
#include "features/items/move_choices.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Keeps mouse events on a row away from the base class, which would flip the check state itself
// when the box is clicked. The row's activation flips it as well, and two flips would leave the
// tick as it was.
class TickDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        // False tells the view that the event was not used, so it goes on to its own handling of
        // the press and click.
        return false;
      default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
  }
};

}  // namespace

// Builds a list over the choices model and two buttons that only close the dialog. Nothing is
// written here: the opener listens for accepted and reads the ticks from choices().
CategoryMoveDialog::CategoryMoveDialog(const AppLocalizations& t, std::string target,
                                       QWidget* parent)
    : QDialog(parent),
      target_(std::move(target)),
      noCategory_(t.noCategory()),
      choices_(new MoveChoices(this)),
      list_(new QListView(this)) {
  setObjectName(QStringLiteral("move-dialog"));
  // Reads the member, since the parameter of the same text has already been moved from.
  const QString title = q(t.moveToCategory() + ": " + target_);
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(title, this);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);

  list_->setObjectName(QStringLiteral("move-list"));
  list_->setFixedSize(420, 420);
  list_->setModel(choices_);
  // A view does not take ownership of its delegate, so the list is made its parent and deletes it.
  list_->setItemDelegate(new TickDelegate(list_));
  // The ticks in the model are the only choice a user makes here; a selection beside them would be
  // a second, unrelated mark.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view measures one row and uses its height for the rest, which holds because each label has
  // the same two parts, name over category. A label with a varying number of lines would need this
  // turned off.
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  onRowActivated(list_, [this](const QModelIndex& index) { choices_->toggle(index); });
  column->addWidget(list_);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(this, QStringLiteral("move-save"), q(t.save()));
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  actions->addWidget(save);
  column->addLayout(actions);
}

// Can be called again while the dialog is open. Each choice carries the product's id beside its
// text, and a product without a category shows the "no category" text kept from the constructor.
void CategoryMoveDialog::setProducts(const std::vector<Item>& products) {
  std::vector<MoveChoice> choices;
  choices.reserve(products.size());
  for (const Item& item : products)
    choices.push_back({item.id, q(item.name + "\n" + item.category.value_or(noCategory_))});
  choices_->setChoices(std::move(choices));
}

}  // namespace morvane
