// The block is looked at again once per round of changes of the product list, the user's
// access or the product settings, and drawn again only when what it shows changed: a
// parent's variant rows follow their keys, so a sale of another product costs nothing. The dialog
// rebuilds its count line, preview and Save button on every change of its four fields.
#include "features/items/variants_section.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "app/business/product_settings_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "features/items/make_variants_model.h"
#include "features/items/price_list_write.h"
#include "features/items/variants_section_model.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Makes a row that can be tapped: an optional icon, a title above a subtitle, and an arrow at the
// right. A null icon adds no label and so leaves no gap, as in the variant rows.
QWidget* linkRow(QWidget* parent, const QString& key, const QIcon& icon, const std::string& title,
                 const std::string& subtitle, std::function<void()> onTap) {
  auto* row = new TapArea(std::move(onTap), parent);
  row->setObjectName(key);
  auto* line = new QHBoxLayout(row);
  if (!icon.isNull()) {
    auto* mark = new QLabel(row);
    mark->setPixmap(icon.pixmap(20, 20));
    line->addWidget(mark);
  }
  auto* texts = new QVBoxLayout();
  auto* heading = new QLabel(q(title), row);
  // showRows finds the title and subtitle labels by these object names to change their texts in
  // place, so a changed name here must be changed there too.
  heading->setObjectName(QStringLiteral("title"));
  texts->addWidget(heading);
  auto* below = new QLabel(q(subtitle), row);
  below->setObjectName(QStringLiteral("subtitle"));
  below->setProperty("textStyle", QStringLiteral("bodySmall"));
  texts->addWidget(below);
  line->addLayout(texts, 1);
  auto* arrow = new QLabel(row);
  arrow->setPixmap(row->style()->standardIcon(QStyle::SP_ArrowForward).pixmap(16, 16));
  line->addWidget(arrow);
  return row;
}
}  // namespace

// Draws at once and not through follow, so the block has its content before the event loop runs
// again. The four watches only queue a later redraw.
VariantsSection::VariantsSection(ProviderContainer& container, Item product, QWidget* parent)
    : QWidget(parent), container_(container), product_(std::move(product)) {
  setObjectName(QStringLiteral("variants-section"));
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(0, 0, 0, 0);
  auto later = [this] { follow(); };
  watches_.push_back(container_.listen(itemsProvider(std::string()), later));
  watches_.push_back(container_.listen(canWriteProvider, later));
  watches_.push_back(container_.listen(rightsProvider, later));
  watches_.push_back(container_.listen(productSettingsProvider, later));
  redraw();
}

void VariantsSection::follow() {
  // However many of the watched providers report a change in one round, the flag folds their calls
  // into a single redraw in a later turn of the event loop. The timer is tied to this section, so
  // it does not fire once the section is destroyed.
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the redraw, so that a change reported while it runs queues another one.
    redrawQueued_ = false;
    redraw();
  });
}

void VariantsSection::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto items = container_.read(itemsProvider(std::string()));
  const auto* loaded = items.valueOrNull();
  if (loaded) {
    // The product as last recorded: making its first variants gives it options.
    for (const auto& row : *loaded) {
      // If the product is not in the list, the last known copy stays. The make and add buttons
      // pass product_ as it is at the click, so this update counts even when nothing is drawn
      // again below.
      if (row.item.id == product_.id) product_ = row.item;
    }
  }
  // While the items are not loaded the model gets no list at all, which it can tell apart from a
  // list that is loaded but empty.
  const VariantsSectionModel model(
      product_, loaded ? std::optional<std::vector<ItemStock>>(*loaded) : std::nullopt,
      VariantsSectionModel::mayMake(container_.read(canWriteProvider),
                                    container_.read(rightsProvider)),
      container_.read(productSettingsProvider).on("variants"));
  // Gathers what the block is to show. Fields that do not belong to the current state keep their
  // defaults, so two faces differ only where the block itself would.
  Face face;
  face.shows = static_cast<int>(model.shows());
  face.mayMake = model.mayMake();
  switch (model.shows()) {
    case VariantsSectionModel::Shows::Nothing:
    case VariantsSectionModel::Shows::MakeButton:
      break;
    case VariantsSectionModel::Shows::VariantOf: {
      // Relies on the model answering VariantOf only when it has a parent to give.
      const Item parent = *model.parent();
      face.parentId = parent.id;
      face.parentTitle = t.variantOf(parent.name);
      face.ownValues = model.ownValues();
      break;
    }
    case VariantsSectionModel::Shows::Parent:
      face.header = model.header(t);
      face.optionNames = model.optionNames();
      face.rows = model.rows();
      break;
  }
  if (face_ && *face_ == face) return;
  // The frame is all but the header text and the rows. When only a variant's subtitle changes, the
  // title and rows are updated in place; when the right to make variants goes, mayMake differs and
  // the whole block is drawn again without its add button. variantRows_ is set only in the Parent
  // state, so the short way is never taken in the others.
  const bool sameFrame =
      face_ && face_->shows == face.shows && face_->mayMake == face.mayMake &&
      face_->parentId == face.parentId && face_->parentTitle == face.parentTitle &&
      face_->ownValues == face.ownValues && face_->optionNames == face.optionNames;
  face_ = face;
  if (sameFrame && variantRows_) {
    title_->setText(q(face.header));
    showRows(face.rows);
    return;
  }
  draw(face);
}

void VariantsSection::draw(const Face& face) {
  // Once the column is cleared, the pointers into it must go too: a key left in shownRows_ would
  // make showRows write to a row that is no longer part of the block.
  clearColumn(rows_);
  title_ = nullptr;
  variantRows_ = nullptr;
  shownRows_.clear();
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const QIcon tag = style()->standardIcon(QStyle::SP_FileDialogInfoView);
  switch (static_cast<VariantsSectionModel::Shows>(face.shows)) {
    case VariantsSectionModel::Shows::Nothing:
      break;
    case VariantsSectionModel::Shows::VariantOf:
      // The id is copied into the callback because face belongs to the redraw that called draw and
      // is gone by the time of a tap.
      rows_->addWidget(linkRow(this, QStringLiteral("variant-of"), tag, face.parentTitle,
                               face.ownValues, [this, id = face.parentId] { open(id); }));
      break;
    case VariantsSectionModel::Shows::MakeButton: {
      auto* make = new QPushButton(tag, q(t.variantsMake()), this);
      make->setObjectName(QStringLiteral("make-variants"));
      make->setProperty("variant", QStringLiteral("outlined"));
      connect(make, &QPushButton::clicked, this,
              [this] { showMakeVariants(this, container_, product_); });
      // The alignment keeps the button at its own width; without it the column would stretch it
      // across the block.
      rows_->addWidget(make, 0, Qt::AlignLeft);
      break;
    }
    case VariantsSectionModel::Shows::Parent: {
      auto* header = new QHBoxLayout();
      title_ = new QLabel(q(face.header), this);
      title_->setObjectName(QStringLiteral("variants-title"));
      title_->setProperty("textStyle", QStringLiteral("titleMedium"));
      header->addWidget(title_, 1);
      if (face.mayMake) {
        auto* add = dialogButton(this, QStringLiteral("add-variants"), q(t.variantsAdd()), "text");
        add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
        connect(add, &QPushButton::clicked, this,
                [this] { showMakeVariants(this, container_, product_); });
        header->addWidget(add);
      }
      rows_->addLayout(header);
      auto* options = new QLabel(q(face.optionNames), this);
      options->setObjectName(QStringLiteral("variants-options"));
      options->setProperty("textStyle", QStringLiteral("bodySmall"));
      rows_->addWidget(options);
      variantRows_ = new QVBoxLayout();
      variantRows_->setContentsMargins(0, 0, 0, 0);
      rows_->addLayout(variantRows_);
      // shownRows_ was emptied above, so this call makes the rows new.
      showRows(face.rows);
      break;
    }
  }
}

// Matches the wanted rows to the shown ones by key: reuse or make, delete what is left over, then
// put in order. With a, b, c shown and c, a, d wanted, a and c are reused, d is made and b is
// deleted; c then moves to the front, a is already in place and d goes in last.
void VariantsSection::showRows(const std::vector<VariantListRow>& rows) {
  if (isRetired(*this)) return;
  std::map<std::string, QWidget*> kept;
  for (const auto& row : rows) {
    const auto found = shownRows_.find(row.key);
    if (found == shownRows_.end()) {
      kept[row.key] = linkRow(this, q(row.key), QIcon(), row.title, row.subtitle,
                              [this, id = row.itemId] { open(id); });
      continue;
    }
    QWidget* line = found->second;
    line->findChild<QLabel*>(QStringLiteral("title"))->setText(q(row.title));
    line->findChild<QLabel*>(QStringLiteral("subtitle"))->setText(q(row.subtitle));
    kept[row.key] = line;
    // Reused rows are taken out of the old map, so whatever remains in it after the loop is no
    // longer wanted.
    shownRows_.erase(found);
  }
  for (auto& [key, gone] : shownRows_) {
    variantRows_->removeWidget(gone);
    delete gone;  // drawn only from a timer, never from inside the row's own tap
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    QWidget* line = kept[rows[static_cast<std::size_t>(i)].key];
    // The places before i are already final, and inserting at i does not disturb them. indexOf
    // gives -1 for a new row, which therefore always gets inserted.
    if (variantRows_->indexOf(line) == i) continue;
    variantRows_->removeWidget(line);
    variantRows_->insertWidget(i, line);
  }
  shownRows_ = std::move(kept);
}

void VariantsSection::open(const std::string& itemId) {
  // A failure to navigate ends as a message here, since an exception must not travel on from the
  // tap handler through Qt's event loop.
  try {
    container_.read(routerProvider)->push("/item/" + itemId);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

// Builds and opens the dialog that makes a product's first variants or adds more. Since open()
// returns at once, the callbacks outlive this function: they share ownership of the model and must
// not hold references to locals.
void showMakeVariants(QWidget* context, ProviderContainer& container, const Item& product) {
  const AppLocalizations t = TextScope::ofOrEnglish(context);
  // Stays 0 when the items are not loaded or the product is not among them.
  std::int64_t stockMilli = 0;
  const auto items = container.read(itemsProvider(std::string()));
  if (const auto* loaded = items.valueOrNull()) {
    for (const auto& row : *loaded)
      if (row.item.id == product.id) stockMilli = row.stockMilli;
  }
  auto model = std::make_shared<MakeVariantsModel>(t, product, stockMilli);
  auto* dialog = new QDialog(context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("make-variants-dialog"));
  const QString title = q(model->adding() ? t.variantsAdd() : t.variantsMake());
  dialog->setWindowTitle(title);
  dialog->setFixedWidth(520);
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(title, dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  auto* hint = new QLabel(q(t.variantsHint()), dialog);
  hint->setWordWrap(true);
  column->addWidget(hint);

  // The count, preview, error and Save widgets are made before the option rows because update
  // needs pointers to them. They are added to the column further down, so they still appear below
  // the fields.
  auto* count = new QLabel(dialog);
  count->setObjectName(QStringLiteral("variants-count"));
  auto* preview = new QLabel(dialog);
  preview->setObjectName(QStringLiteral("variants-preview"));
  preview->setWordWrap(true);
  preview->setProperty("textStyle", QStringLiteral("bodySmall"));
  // Why Save cannot go on, in the dialog itself: the stock refusal from the start, or what
  // the write answered.
  auto* error = new QLabel(dialog);
  error->setObjectName(QStringLiteral("variants-error"));
  error->setTextFormat(Qt::PlainText);
  error->setWordWrap(true);
  error->setProperty("role", "error");
  error->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  // A refusal known from the start is shown before anything is typed; without one the label stays
  // hidden until a write fails.
  const auto refusal = model->refusal(t);
  error->setText(q(refusal.value_or("")));
  error->setVisible(refusal.has_value());
  auto* save = dialogButton(dialog, QStringLiteral("variants-save"), q(t.save()));
  auto update = [model, count, preview, save, t] {
    count->setText(q(model->countText(t)));
    count->setProperty("tone", model->tooMany() ? QStringLiteral("error") : QString());
    // The empty style sheet gives the label its normal colour back once the count is no longer too
    // high.
    count->setStyleSheet(model->tooMany() ? QStringLiteral("color: palette(bright-text);")
                                          : QString());
    const std::string names = model->preview();
    preview->setText(q(names));
    preview->setVisible(!names.empty());
    save->setEnabled(model->canSave());
  };

  // Each option is a row of two labelled fields: the name, 140 wide, and its values.
  auto optionRow = [&](int n, std::string& name, std::string& values, const char* valueHint) {
    auto* line = new QGridLayout();
    line->setHorizontalSpacing(8);
    line->setVerticalSpacing(4);
    line->setColumnStretch(1, 1);
    auto* nameField = new QLineEdit(q(name), dialog);
    nameField->setObjectName(QStringLiteral("variant-option-%1").arg(n));
    nameField->setMaxLength(MakeVariantsModel::kOptionNameMax);
    nameField->setFixedWidth(140);
    // When variants are added to a product that has options already, the option names are fixed
    // and only the values can be typed.
    nameField->setReadOnly(model->adding());
    nameField->setEnabled(!model->adding());
    auto* valuesField = new QLineEdit(dialog);
    valuesField->setObjectName(QStringLiteral("variant-values-%1").arg(n));
    valuesField->setPlaceholderText(QString::fromUtf8(valueHint));
    auto* nameLabel = new QLabel(q(t.variantOption()), dialog);
    nameLabel->setObjectName(QStringLiteral("variant-option-%1-label").arg(n));
    nameLabel->setBuddy(nameField);
    auto* valuesLabel = new QLabel(q(t.rByFieldValues()), dialog);
    valuesLabel->setObjectName(QStringLiteral("variant-values-%1-label").arg(n));
    valuesLabel->setBuddy(valuesField);
    // name and values refer to fields of the model, not to locals. They stay valid after optionRow
    // returns because update, copied into the same callback, holds a share of the model.
    QObject::connect(nameField, &QLineEdit::textChanged, dialog, [&name, update](const QString& s) {
      name = s.toStdString();
      update();
    });
    QObject::connect(valuesField, &QLineEdit::textChanged, dialog,
                     [&values, update](const QString& s) {
                       values = s.toStdString();
                       update();
                     });
    line->addWidget(nameLabel, 0, 0);
    line->addWidget(valuesLabel, 0, 1);
    line->addWidget(nameField, 1, 0, Qt::AlignLeft);
    line->addWidget(valuesField, 1, 1);
    column->addLayout(line);
  };
  optionRow(1, model->name1, model->values1, "S, M, L, XL");
  // Kept in a local because optionRow takes a plain pointer, which has to stay valid during the
  // call; the placeholder then holds its own copy of the text.
  const std::string colourHint = t.variantColourHint();
  if (model->showsOption2()) optionRow(2, model->name2, model->values2, colourHint.c_str());
  column->addWidget(count);
  column->addWidget(preview);
  column->addWidget(error);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"), q(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  actions->addWidget(save);
  column->addLayout(actions);
  // No field has reported a change yet, so the count, the preview and the Save button get their
  // first state here.
  update();

  // The page may be gone by the time the write ends; the pointer then turns null and no message is
  // shown.
  QPointer<QWidget> page(context);
  QObject::connect(save, &QPushButton::clicked, dialog, [&container, dialog, model, page, error] {
    if (!model->canSave()) return;
    // Takes away the message of an earlier failure before trying again.
    error->hide();
    const QPointer<QDialog> open(dialog);
    writeThen(
        container, dialog,
        [option1 = model->name1, option2 = model->name2, parentId = model->product().id,
         pairs = model->pairs()](BillingRepository& r) {
          return r.makeVariants(option1, option2, parentId, pairs);
        },
        [dialog, page](const std::vector<std::string>& ids) {
          dialog->accept();
          if (page) {
            // The message counts the ids the write returned, not the pairs that were asked for,
            // and takes its language from the page because the dialog is closing.
            showMessage(page, q(TextScope::ofOrEnglish(page).variantsMade(
                                  static_cast<std::int64_t>(ids.size()))));
          }
        },
        [open, error](std::exception_ptr failure) {
          // The dialog deletes itself when closed, and the error label goes with it, so neither
          // may be touched if that happened before the failure arrived.
          if (!open) return;
          error->setText(friendlyError(open, failure));
          error->show();
        });
  });
  dialog->open();
}

}  // namespace morvane
