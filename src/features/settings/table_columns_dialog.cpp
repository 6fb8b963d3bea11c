/*
 * Shows a dialog for choosing, naming and ordering table columns, with a strip of sample cells
 * above the tick boxes and heading fields. The dialog owns one TableColumnsModel and the strip
 * works on the same object by reference. A tick or a typed heading changes the model and then has
 * the strip render again; a drag on the strip moves the column in the model and renders too.
 * Nothing leaves the dialog until done() hands the result, or no value, to the callback.
 */
#include "features/settings/table_columns_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/widgets/grow_to_fit.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/table_columns_titles.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kMaxWidth = 1000;
constexpr int kHeight = 700;
constexpr int kStripMargin = 4;
constexpr int kSideBySide = 800;
constexpr int kHeadingLength = 20;

}  // namespace

// Keeps references to the model and the texts, so both must outlive the strip.
ColumnStrip::ColumnStrip(TableColumnsModel& model, const AppLocalizations& texts, QWidget* parent)
    : QFrame(parent), model_(model), t_(texts) {
  setObjectName("ptStrip");
  setFrameShape(QFrame::StyledPanel);
  // The cells wrap onto further rows where the dialog is narrower than they are side by
  // side, so that every sample shows whole without a sideways scroll.
  auto* cells = new FlowLayout(this, 0, 0);
  cells->setRowsFromLeft(true);
  cells->setContentsMargins(kStripMargin, kStripMargin, kStripMargin, kStripMargin);
  kept_ = std::make_unique<KeptWidgets<QFrame>>(cells);
  render();
}

ColumnStrip::~ColumnStrip() = default;

QFrame* ColumnStrip::makeCell(const std::string& key) {
  auto* cell = new QFrame(this);
  cell->setObjectName(q("cell-" + key));
  cell->setFrameShape(QFrame::Box);
  cell->setFixedWidth(key == "name" ? 180 : 110);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(6, 4, 6, 4);
  auto* band = new QHBoxLayout();
  // The grip and the open-hand cursor appear only with the right to edit, matching
  // mousePressEvent(), which starts no drag without it.
  if (model_.canEdit()) {
    auto* handle = new QLabel(QStringLiteral("\u2807"), cell);
    handle->setObjectName("handle");
    band->addWidget(handle);
    cell->setCursor(Qt::OpenHandCursor);
  }
  // A heading longer than its cell ends in "…", the whole of it in the tooltip.
  auto* heading = new ElidedLabel(cell);
  heading->setObjectName("heading");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  band->addWidget(heading, 1);
  column->addLayout(band);
  auto* sample = new QLabel(q(TableColumnsModel::sample(t_, key)), cell);
  sample->setObjectName("sample");
  column->addWidget(sample);
  return cell;
}

// Brings the cells in line with the model's shown keys, making a cell only when kept_ asks for
// one. cells_ is refilled in the order of the keys, and placeAt() and the mouse handlers depend on
// that order matching the screen.
void ColumnStrip::render() {
  const std::vector<std::string> keys = model_.shownKeys();
  const auto cells = kept_->show(keys, [this](const std::string& key) { return makeCell(key); });
  cells_.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const QString heading = q(model_.heading(t_, keys[i]));
    auto* label = cells[i]->findChild<ElidedLabel*>("heading");
    // The heading is set only when it differs, so typing in one field does not touch the labels of
    // the other columns.
    if (label->fullText() != heading) label->setFullText(heading);
    cells_.emplace_back(keys[i], cells[i]);
  }
}

// Counts the other cells that come before the point, which gives an index in the order without the
// dragged cell. With a, b and c in one row and centres near x 60, 170 and 280, letting a go at x
// 200 counts b but not c: the place is 1, between them. A point below all rows counts every other
// cell, so the place is the end.
std::size_t ColumnStrip::placeAt(const std::string& dragged, QPoint at) const {
  std::size_t place = 0;
  for (const auto& [key, cell] : cells_) {
    if (key == dragged) continue;
    const QRect box = cell->geometry();
    // A cell on a row above, or on the row let go on and left of the place.
    if (box.bottom() < at.y() || (box.top() <= at.y() && box.center().x() < at.x())) ++place;
  }
  return place;
}

void ColumnStrip::mousePressEvent(QMouseEvent* event) {
  // Clears what an earlier press may have left, so a press with another button or between the
  // cells cannot move a column on release.
  dragged_.reset();
  if (!model_.canEdit() || event->button() != Qt::LeftButton) return;
  for (const auto& [key, cell] : cells_) {
    if (cell->geometry().contains(event->position().toPoint())) {
      dragged_ = key;
      setCursor(Qt::ClosedHandCursor);
      return;
    }
  }
}

void ColumnStrip::mouseMoveEvent(QMouseEvent* event) { QFrame::mouseMoveEvent(event); }

void ColumnStrip::mouseReleaseEvent(QMouseEvent* event) {
  unsetCursor();
  if (!dragged_) return;
  // Copied out first, because the reset on the next line destroys the string inside dragged_.
  const std::string key = *dragged_;
  dragged_.reset();
  // Qt sends the release to the strip even when the pointer has left it, and placeAt() still gives
  // a place from 0 to the number of other cells. A plain click keeps the order: on b in a, b, c it
  // counts only a, giving 1, where b already stands.
  model_.move(key, placeAt(key, event->position().toPoint()));
  render();
}

TableColumnsDialog::TableColumnsDialog(TableColumnsModel model, ColumnsChosen onChosen,
                                       QWidget* parent)
    : QDialog(parent), model_(std::move(model)), onChosen_(std::move(onChosen)) {
  const AppLocalizations& t = TextScope::of(parent);
  setObjectName("TableColumnsDialog");
  setWindowTitle(q(t.ptTitle()));
  setMaximumWidth(kMaxWidth + 40);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(q(t.ptTitle()), this);
  title->setProperty("role", "title");
  column->addWidget(title);
  QWidget* body = addScrollingBody(this, column);
  body->setMaximumWidth(kMaxWidth);
  auto* content = new QVBoxLayout(body);

  auto* hint = new QLabel(q(t.ptHint()), body);
  hint->setObjectName("ptHint");
  hint->setWordWrap(true);
  content->addWidget(hint);

  // Takes the member model_, not the constructor's parameter, which has been moved from and ends
  // with the constructor.
  strip_ = new ColumnStrip(model_, t, body);
  content->addWidget(strip_);

  groups_ = new QBoxLayout(QBoxLayout::TopToBottom);
  groups_->addWidget(group(ColumnGroup::product, t.ptGroupProduct(), body), 1, Qt::AlignTop);
  groups_->addWidget(group(ColumnGroup::more, t.ptGroupMore(), body), 1, Qt::AlignTop);
  groups_->addWidget(group(ColumnGroup::amounts, t.ptGroupAmounts(), body), 1, Qt::AlignTop);
  content->addLayout(groups_);
  content->addStretch(1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new QPushButton(q(t.cancel()), this);
  cancel->setObjectName("cancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  auto* doneButton = new QPushButton(q(t.done()), this);
  doneButton->setObjectName("done");
  doneButton->setDefault(true);
  // Without the right to edit, the dialog can be read and cancelled but not confirmed.
  doneButton->setEnabled(model_.canEdit());
  connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(doneButton);
  column->addLayout(buttons);
  resizeWithin(*this, QSize(kMaxWidth, kHeight));
}

// Builds one titled block with a row for each key of the group. The starting tick and heading are
// set before their signals are connected, so building the rows neither writes to the model nor
// renders the strip.
QWidget* TableColumnsDialog::group(ColumnGroup which, const std::string& heading, QWidget* parent) {
  const AppLocalizations& t = TextScope::of(this);
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* head = new QLabel(q(heading), box);
  head->setProperty("role", "title");
  column->addWidget(head);
  auto* line = new QFrame(box);
  line->setFrameShape(QFrame::HLine);
  column->addWidget(line);
  for (const std::string& key : model_.rowsOf(which)) {
    const std::string title = columnTitle(t, key, model_.fieldNames());
    auto* row = new QHBoxLayout();
    auto* tick = new QCheckBox(box);
    tick->setObjectName(q("tick-" + key));
    tick->setChecked(model_.ticked(key));
    tick->setEnabled(model_.tickEnabled(key));
    // The key is captured by value because the loop's variable is gone when the tick changes. The
    // model must change before render(), which reads the shown keys from it.
    connect(tick, &QCheckBox::toggled, this, [this, key](bool on) {
      model_.setOn(key, on);
      strip_->render();
    });
    row->addWidget(tick, 0, Qt::AlignTop);
    auto* fieldColumn = new QVBoxLayout();
    auto* label = new QLabel(q(title), box);
    label->setProperty("role", "small");
    fieldColumn->addWidget(label);
    auto* field = new QLineEdit(q(model_.headingText(key)), box);
    field->setObjectName(q("heading-" + key));
    // An empty field shows the column's usual title as its placeholder.
    field->setPlaceholderText(q(title));
    field->setMaxLength(kHeadingLength);
    field->setEnabled(model_.headingEnabled(key));
    connect(field, &QLineEdit::textChanged, this, [this, key](const QString& text) {
      model_.setHeading(key, text.toStdString());
      strip_->render();
    });
    fieldColumn->addWidget(field);
    if (const auto explanation = model_.explanation(t, key)) {
      auto* why = new QLabel(q(*explanation), box);
      why->setObjectName(q("explain-" + key));
      why->setProperty("role", "small");
      why->setWordWrap(true);
      fieldColumn->addWidget(why);
    }
    row->addLayout(fieldColumn, 1);
    column->addLayout(row);
  }
  return box;
}

void TableColumnsDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The groups stand in one column at a width of 799 and side by side from 800.
  groups_->setDirection(width() >= kSideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Accepting, cancelling and closing the window all come through here, so this is the one place
// that reports. The callback gets the columns only after an accept with the right to edit, and
// otherwise no value.
void TableColumnsDialog::done(int result) {
  if (!reported_) {
    // Set before the callback runs, so that a callback which closes the dialog again cannot cause
    // a second report.
    reported_ = true;
    std::optional<std::vector<TableColumn>> chosen;
    if (result == QDialog::Accepted && model_.canEdit()) chosen = model_.result();
    if (onChosen_) onChosen_(std::move(chosen));
  }
  QDialog::done(result);
}

// The dialog deletes itself on closing, so the returned pointer must not be used after that.
TableColumnsDialog* showTableColumnsDialog(
    QWidget* parent, bool canEdit, const std::vector<TableColumn>& columns,
    const std::vector<std::optional<std::string>>& fieldNames, bool gstShop,
    const ProductSettings& settings, ColumnsChosen onChosen) {
  auto* dialog =
      new TableColumnsDialog(TableColumnsModel(canEdit, columns, fieldNames, gstShop, settings),
                             std::move(onChosen), parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
  dialog->open();
  return dialog;
}

// The returned function may be called much later: it tracks the page through a QPointer, but holds
// the container by plain address, so the container must outlive it.
std::function<void(const std::vector<TableColumn>&, ColumnsChosen)> billTableColumnsDialog(
    ProviderContainer& container, QWidget* parent) {
  ProviderContainer* c = &container;
  QPointer<QWidget> page(parent);
  return [c, page](const std::vector<TableColumn>& columns, ColumnsChosen onChosen) {
    // The caller still gets its answer when the page has gone, the same one as for a cancelled
    // dialog.
    if (!page) return onChosen(std::nullopt);
    const auto business = c->read(businessProvider);
    std::vector<std::optional<std::string>> names;
    bool gstShop = false;
    // While the business has not loaded, the dialog opens with no field names and gstShop false.
    if (business.hasValue() && business.value()) {
      const BusinessData& row = *business.value();
      gstShop = row.gstMode == "regular";
      // gstShop is already set at this point, so it survives field definitions that throw, and
      // names simply stays empty.
      try {
        names = TableColumns::fieldNamesOf(row.itemCustomFields);
      } catch (const std::exception&) {
        // Field definitions that do not read name no field.
      }
    }
    showTableColumnsDialog(page, true, columns, names, gstShop, c->read(productSettingsProvider),
                           std::move(onChosen));
  };
}

}  // namespace morvane
