// Every change of the text re-reads the typed list and updates the counter, the warnings
// and the chips in place (the chips are one list view, not a widget each); the field's
// check shows from the first change on, and again on "Done".
#include "features/invoices/serial_picker.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/live/item_providers.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/forms/text_box_limits.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_list.h"
#include "features/invoices/warning_icon.h"

namespace morvane {

namespace {
// The model works in UTF-8 std::string and the widgets in QString; this is the one way from the
// first to the second.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The warnings area is capped at this many single-line rows, each with its gap. With a line
// spacing of 16 pixels that is 6 * (16 + 4) = 120 pixels; a wrapped warning takes the room of
// several rows.
constexpr int kWarningLinesShown = 6;
constexpr int kWarningGap = 4;
}  // namespace

// The field gets its first text before textChanged is connected, so opening the dialog does not
// count as an edit. The closing refresh() then fills the counter, warnings and chips from the
// model.
SerialPicker::SerialPicker(ProviderContainer& container, SerialPickerArgs args, QWidget* parent)
    : QDialog(parent),
      container_(container),
      itemId_(args.itemId),
      model_(std::move(args.current), args.flow, std::move(args.choices), args.pieces) {
  setObjectName(QStringLiteral("serial-picker"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.serialsTitle(args.itemName)));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);

  column->addWidget(new QLabel(q(t.serialsTypeHint()), this));
  field_ = new QPlainTextEdit(this);
  field_->setObjectName(QStringLiteral("serials-text"));
  TextBoxLimits::setLimit(*field_, kSerialListLimit);
  field_->setPlainText(q(model_.initialText()));
  const int line = QFontMetrics(field_->font()).lineSpacing();
  // Room for three to eight lines plus 12 pixels for the frame and margins: with a line spacing of
  // 16 that is 60 to 140 pixels.
  field_->setMinimumHeight(3 * line + 12);
  field_->setMaximumHeight(8 * line + 12);
  column->addWidget(field_);
  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("serials-count"));
  column->addWidget(counter_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("serials-error"));
  error_->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  error_->hide();
  column->addWidget(error_);

  // A long list of warnings scrolls in a few lines' room, so the dialog stays on the screen
  // with Done in reach however many numbers are warned of.
  warningsArea_ = new QScrollArea(this);
  warningsArea_->setObjectName(QStringLiteral("serials-warnings-area"));
  warningsArea_->setWidgetResizable(true);
  warningsArea_->setFrameShape(QFrame::NoFrame);
  warningsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  warningsArea_->setMaximumHeight(kWarningLinesShown * (line + kWarningGap));
  auto* warningBox = new QWidget(warningsArea_);
  warningBox->setObjectName(QStringLiteral("serials-warnings"));
  warnings_ = new QVBoxLayout(warningBox);
  warnings_->setContentsMargins(0, 0, 0, 0);
  warnings_->setSpacing(kWarningGap);
  warningsArea_->setWidget(warningBox);
  warningsArea_->hide();
  column->addWidget(warningsArea_);

  if (model_.offersChips()) {
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("serials-heading"));
    column->addWidget(heading_);
    chips_ = new ChipList(this);
    chips_->setObjectName(QStringLiteral("serials-chips"));
    // A tap replaces the whole text, which fires textChanged and so runs refresh(); the number
    // then counts as typed and leaves the chips. setPlainText() puts the cursor at the start, so
    // it is moved back to the end for the next number.
    connect(chips_, &ChipList::chosen, this, [this](const std::string& number) {
      field_->setPlainText(q(model_.textWith(number)));
      field_->moveCursor(QTextCursor::End);
    });
    column->addWidget(chips_, 1);
  }

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("serials-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  actions->addWidget(cancel);
  auto* done = dialogButton(this, QStringLiteral("serials-done"), q(t.done()));
  connect(done, &QPushButton::clicked, this, [this] { finish(); });
  actions->addWidget(done);
  column->addLayout(actions);

  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    edited_ = true;
    refresh();
  });
  // finished comes for Done, Cancel, Escape and the window's close button alike. Only finish()
  // fills result_, so the other ways report nothing, and reported_ keeps closedWith to a single
  // emission.
  connect(this, &QDialog::finished, this, [this](int) {
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  // A change of the stock calls refresh() without setting edited_, so numbers that load late do
  // not bring out the error of an untouched field.
  stockWatch_ = container_.listen(serialsInStockProvider(itemId_), [this] { refresh(); });
  refresh();
  field_->setFocus();
}

void SerialPicker::refresh() {
  const auto stock = container_.read(serialsInStockProvider(itemId_));
  const auto* numbers = stock.valueOrNull();
  // Stock and text go into the model first, because the counter, error, warnings and chips below
  // are worked out from them. A list that is still loading or has failed counts as empty.
  model_.setInStock(numbers ? *numbers : std::vector<std::string>{});
  model_.setText(field_->toPlainText().toStdString());
  const auto& t = TextScope::of(this);
  counter_->setText(q(model_.counter(t)));
  const auto error = model_.error(t);
  error_->setText(q(error.value_or("")));
  error_->setVisible(edited_ && error.has_value());

  showWarnings(model_.warnings(t));

  // heading_ and chips_ are made together or not at all, so this one check covers both.
  if (!chips_) return;
  heading_->setText(q(model_.chipsHeading(t)));
  chips_->setTexts(model_.chips());
}

// Rows are reused and never removed. After three warnings and then one, no row is made, the first
// takes the new text and the other two are hidden.
void SerialPicker::showWarnings(const std::vector<std::string>& texts) {
  // The lines made before are kept and take the new texts; only a longer list makes more.
  while (warningLines_.size() < texts.size()) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    icon->setPixmap(tintedIcon(style(), QStyle::SP_MessageBoxWarning, kAmber).pixmap(16, 16));
    layout->addWidget(icon);
    auto* label = new QLabel(row);
    label->setObjectName(QStringLiteral("serial-warning"));
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    // The row is made without a parent; adding it to the layout gives it the warning box as parent
    // and owner.
    warnings_->addWidget(row);
    warningLines_.push_back(label);
  }
  for (std::size_t i = 0; i < warningLines_.size(); ++i) {
    QLabel* label = warningLines_[i];
    const bool used = i < texts.size();
    if (used && label->text() != q(texts[i])) label->setText(q(texts[i]));
    // The label's parent is its row, so the icon disappears along with the text.
    label->parentWidget()->setVisible(used);
  }
  warningsArea_->setVisible(!texts.empty());
}

void SerialPicker::finish() {
  // Set before refresh(), so that a fault shows even when the user presses Done without touching
  // the field.
  edited_ = true;
  refresh();
  // A fault gives no list and the dialog stays open. An empty list is still a result, so Done with
  // an empty field closes with zero numbers, unlike Cancel.
  result_ = model_.done();
  if (result_) accept();
}

// Returns at once, as open() does not wait; the answer comes later through done. The dialog
// deletes itself after closing, so the returned pointer must not be used beyond that.
SerialPicker* pickSerials(QWidget* context, ProviderContainer& container, SerialPickerArgs args,
                          std::function<void(std::optional<std::vector<std::string>>)> done) {
  auto* dialog = new SerialPicker(container, std::move(args), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &SerialPicker::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
