// The computer's own settings tiles and their two dialogs. Dialogs open with open() so
// the page keeps running; Save publishes through the notifiers, Cancel writes nothing.
#include "features/settings/device_tiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/sharing/sharing_providers.h"
#include "app/theme/look_provider.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "features/settings/look_summary.h"
#include "features/settings/scale_labels.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* button(const std::string& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(q(text), parent);
  b->setObjectName(name);
  return b;
}

QWidget* spinner(QWidget* parent) {
  auto* s = new Spinner(parent);
  s->setObjectName("spinner");
  return s;
}

// Cancel and a filled Save at the bottom of a dialog.
QPushButton* saveActions(QDialog* dialog, QVBoxLayout* column, std::function<void()> onSave) {
  // Cancel rejects the dialog directly, whereas Save just runs onSave. The callback has to call
  // accept itself, which lets it keep the dialog open when saving fails.
  const auto& t = TextScope::of(dialog);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* cancel = button(t.cancel(), "cancel", dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(cancel);
  auto* save = button(t.save(), "save", dialog);
  // Makes Enter trigger Save.
  save->setDefault(true);
  QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
  row->addWidget(save);
  column->addLayout(row);
  return save;
}

}  // namespace

// The labels sit in a layout inside the button, in place of the button's own text, so the subtitle
// can wrap and carry its own style. The height set here lasts until the first setTexts.
SettingsTileButton::SettingsTileButton(QWidget* parent) : LaidOutButton(parent) {
  setFlat(true);
  auto* column = new QVBoxLayout(this);
  title_ = new QLabel(this);
  subtitle_ = new QLabel(this);
  subtitle_->setProperty("role", "small");
  subtitle_->setWordWrap(true);
  column->addWidget(title_);
  column->addWidget(subtitle_);
  setMinimumHeight(52);
}

void SettingsTileButton::setTexts(const std::string& title, const std::string& subtitle) {
  title_->setText(q(title));
  subtitle_->setText(q(subtitle));
  // An empty subtitle is hidden so that it takes no room in the layout, and the minimum height
  // drops from 60 to 40 to match.
  subtitle_->setVisible(!subtitle.empty());
  setMinimumHeight(subtitle.empty() ? 40 : 60);
}

QString SettingsTileButton::titleText() const { return title_->text(); }
QString SettingsTileButton::subtitleText() const { return subtitle_->text(); }

ThemeSettingsTile::ThemeSettingsTile(ProviderContainer& container, std::function<void()> onTap,
                                     QWidget* parent)
    : SettingsTileButton(parent), container_(container) {
  setObjectName("theme");
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    // onTap may be empty, in which case a click does nothing.
    if (onTap) onTap();
  });
  watch_ = container_.listen(lookProvider, [this] { redraw(); });
  redraw();
  // The title and summary are plain strings taken from the texts at the time of redraw, so a
  // language change has to run it again.
  onLanguageChange(this, [this] { redraw(); });
}

void ThemeSettingsTile::redraw() {
  const auto& t = TextScope::of(this);
  setTexts(t.theme(), themeSummary(t, lookOrDefault(container_.read(lookProvider))));
}

// The switch shows the provider's value and does not keep one of its own: a click goes to the
// notifier, and the subscription brings the result back through redraw.
BarcodeScannerTile::BarcodeScannerTile(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* row = new QHBoxLayout(this);
  auto* words = new QVBoxLayout();
  title_ = new QLabel(this);
  hint_ = new QLabel(this);
  hint_->setProperty("role", "small");
  hint_->setWordWrap(true);
  words->addWidget(title_);
  words->addWidget(hint_);
  row->addLayout(words, 1);
  switch_ = new QCheckBox(this);
  switch_->setObjectName("barcodeScanner");
  row->addWidget(switch_);
  // clicked comes from the user alone, while toggled would also fire for the setChecked in redraw
  // and write the value straight back.
  connect(switch_, &QCheckBox::clicked, this,
          [this](bool on) { container_.notifier(barcodeScannerProvider).set(on); });
  watch_ = container_.listen(barcodeScannerProvider, [this] { redraw(); });
  redraw();
  onLanguageChange(this, [this] { redraw(); });
}

void BarcodeScannerTile::redraw() {
  const auto& t = TextScope::of(this);
  title_->setText(q(t.barcodeScanner()));
  hint_->setText(q(t.barcodeScannerHint()));
  const auto value = container_.read(barcodeScannerProvider);
  // A value that has not loaded yet shows as off.
  switch_->setChecked(value.hasValue() && value.value());
}

// Edits go into model_, which starts from the given format, and the provider is not touched until
// Save. The widgets are filled first and connected last, because the handlers call refresh and
// refresh needs layout_ and save_ to exist.
ScaleDialog::ScaleDialog(ProviderContainer& container, const std::optional<ScaleFormat>& current,
                         QWidget* parent)
    : QDialog(parent), container_(container), model_(current) {
  const auto& t = TextScope::of(this);
  setObjectName("ScaleDialog");
  setWindowTitle(q(t.scaleTitle()));
  setFixedWidth(480);
  auto* column = new QVBoxLayout(this);
  use_ = new QCheckBox(q(t.scaleUse()), this);
  use_->setObjectName("scaleUse");
  use_->setChecked(model_.on());
  column->addWidget(use_);

  fields_ = new QWidget(this);
  auto* inner = new QVBoxLayout(fields_);
  inner->setContentsMargins(0, 0, 0, 0);
  auto* explain = new QLabel(q(t.scaleExplain()), fields_);
  explain->setWordWrap(true);
  inner->addWidget(explain);
  auto* line = new QHBoxLayout();
  auto* prefixColumn = new QVBoxLayout();
  prefixColumn->addWidget(new QLabel(q(t.scalePrefix()), fields_));
  prefix_ = new QLineEdit(q(model_.prefix()), fields_);
  prefix_->setObjectName("scalePrefix");
  prefix_->setMaxLength(2);
  prefix_->setFixedWidth(120);
  prefix_->setInputMethodHints(Qt::ImhDigitsOnly);
  prefixColumn->addWidget(prefix_);
  line->addLayout(prefixColumn);
  digits_ = new QComboBox(fields_);
  digits_->setObjectName("scaleCodeDigits");
  for (int d : {4, 5, 6}) digits_->addItem(q(t.scaleCodeDigits(d)), d);
  // The entries 4, 5 and 6 sit at index 0, 1 and 2, so 5 digits give index 1. The clamp keeps the
  // index inside the list: 7 would give 3 and is held at 2.
  digits_->setCurrentIndex(std::clamp(model_.codeDigits() - 4, 0, 2));
  line->addWidget(digits_, 1);
  inner->addLayout(line);
  auto* values = new QHBoxLayout();
  // A button group is exclusive by default, so checking weight unchecks price and the reverse; the
  // click handlers need not do it.
  auto* group = new QButtonGroup(fields_);
  weight_ = button(t.scaleWeight(), "scaleWeight", fields_);
  price_ = button(t.scalePrice(), "scalePrice", fields_);
  for (auto* b : {weight_, price_}) {
    b->setCheckable(true);
    group->addButton(b);
    values->addWidget(b);
  }
  (model_.value() == ScaleValue::weight ? weight_ : price_)->setChecked(true);
  inner->addLayout(values);
  layout_ = new QLabel(fields_);
  layout_->setObjectName("scaleLayout");
  layout_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout_->setWordWrap(true);
  inner->addWidget(layout_);
  auto* hint = new QLabel(q(t.scaleCodeHint()), fields_);
  hint->setProperty("role", "small");
  hint->setWordWrap(true);
  inner->addWidget(hint);
  column->addWidget(fields_);

  // Publishes what the model makes of the entries and then closes. refresh keeps this button
  // disabled while the model says it cannot be saved.
  save_ = saveActions(this, column, [this] {
    container_.notifier(scaleFormatProvider).set(model_.result());
    accept();
  });

  connect(use_, &QCheckBox::toggled, this, [this](bool on) {
    model_.setOn(on);
    refresh();
  });
  connect(prefix_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setPrefix(text.toStdString());
    refresh();
  });
  connect(digits_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Reads the digit count stored with the entry, not its position, so the list could grow
    // without a change here.
    model_.setCodeDigits(digits_->itemData(index).toInt());
    refresh();
  });
  connect(weight_, &QPushButton::clicked, this, [this] {
    model_.setValue(ScaleValue::weight);
    refresh();
  });
  connect(price_, &QPushButton::clicked, this, [this] {
    model_.setValue(ScaleValue::price);
    refresh();
  });
  refresh();
}

// Brings the dialog in line with the model after each edit. The fields are hidden as a whole while
// the scale is off.
void ScaleDialog::refresh() {
  const auto& t = TextScope::of(this);
  fields_->setVisible(model_.on());
  // No line means that the prefix, digits and value do not make a usable layout; the label then
  // carries the error text in place of the example.
  const auto line = model_.layoutLine();
  layout_->setText(q(line.value_or(t.scaleBadFormat())));
  layout_->setProperty("role", line ? "" : "error");
  save_->setEnabled(model_.canSave());
  // Hiding or showing the fields changes the height needed, so the dialog is fitted again.
  adjustSize();
}

ScaleLabelsTile::ScaleLabelsTile(ProviderContainer& container, QWidget* parent)
    : SettingsTileButton(parent), container_(container) {
  setObjectName("scaleTitle");
  connect(this, &QPushButton::clicked, this, [this] {
    // The format is read at the click, so the dialog starts from the current setting; one that has
    // not loaded opens like a scale that was never set up.
    const auto value = container_.read(scaleFormatProvider);
    auto* dialog =
        new ScaleDialog(container_, value.hasValue() ? value.value() : std::nullopt, this);
    // open() returns at once and nothing here keeps the pointer, so the dialog deletes itself when
    // it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  watch_ = container_.listen(scaleFormatProvider, [this] { redraw(); });
  redraw();
  onLanguageChange(this, [this] { redraw(); });
}

void ScaleLabelsTile::redraw() {
  const auto& t = TextScope::of(this);
  const auto value = container_.read(scaleFormatProvider);
  setTexts(t.scaleTitle(), scaleSummary(t, value.hasValue() ? value.value() : std::nullopt));
}

// Opens with a spinner and swaps in the controls when the print settings have a value. If they are
// there already, loadWhenReady builds the controls before the constructor ends.
PrintSettingsDialog::PrintSettingsDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
  setObjectName("PrintSettingsDialog");
  setWindowTitle(q(TextScope::of(this).printing()));
  setFixedWidth(440);
  auto* column = new QVBoxLayout(this);
  content_ = spinner(this);
  column->addWidget(content_);
  watch_ = container_.listen(printSettingsProvider, [this] { loadWhenReady(); });
  loadWhenReady();
}

void PrintSettingsDialog::loadWhenReady() {
  // A filled model_ marks the dialog as loaded, so a later change of the settings cannot replace
  // what the user is editing.
  if (model_) return;
  const auto value = container_.read(printSettingsProvider);
  if (!value.hasValue()) return;
  // Has to come before build, whose final refresh reads the settings through model_.
  model_.emplace(value.value());
  watch_ = Subscription();
  build();
}

// Runs once, from loadWhenReady. Deleting the spinner also takes it out of the layout, and the new
// content goes into the same column with the actions below it.
void PrintSettingsDialog::build() {
  const auto& t = TextScope::of(this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  delete content_;
  content_ = new QWidget(this);
  auto* inner = new QVBoxLayout(content_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(new QLabel(q(t.billPaper()), content_));
  // Two papers a row: four in one would squeeze the roll names below their padding.
  auto* papers = new QGridLayout();
  auto* group = new QButtonGroup(content_);
  // refresh checks the buttons by position, so its list of formats must keep this same order.
  const std::pair<BillFormat, const char*> formats[] = {{BillFormat::a4, "a4"},
                                                        {BillFormat::a5, "a5"},
                                                        {BillFormat::roll80, "format80"},
                                                        {BillFormat::roll58, "format58"}};
  for (const auto& [format, name] : formats) {
    auto* b = button(billPaperLabel(t, format), name, content_);
    b->setCheckable(true);
    group->addButton(b);
    // Taken before the button is added, so it is the button's own position: A4 gets row 0 column
    // 0, A5 row 0 column 1, the 80 roll row 1 column 0 and the 58 roll row 1 column 1.
    const int index = static_cast<int>(papers_.size());
    papers->addWidget(b, index / 2, index % 2);
    papers_.push_back(b);
    // The init capture gives each handler its own copy of the format, since the loop's binding is
    // gone by the time of a click.
    connect(b, &QPushButton::clicked, this, [this, format = format] {
      model_->setFormat(format);
      refresh();
    });
  }
  inner->addLayout(papers);
  auto* printerRow = new QHBoxLayout();
  printer_ = new QLabel(content_);
  printer_->setObjectName("printerName");
  printerRow->addWidget(printer_, 1);
  auto* choose = button(t.choosePrinter(), "choosePrinter", content_);
  connect(choose, &QPushButton::clicked, this, [this] { choosePrinter(); });
  printerRow->addWidget(choose);
  inner->addLayout(printerRow);
  direct_ = new QCheckBox(q(t.printDirect()), content_);
  direct_->setObjectName("printDirect");
  // clicked is used here and for the UPI box because refresh calls setChecked on both, which must
  // not feed back into the model.
  connect(direct_, &QCheckBox::clicked, this, [this](bool on) {
    model_->setDirect(on);
    refresh();
  });
  inner->addWidget(direct_);
  auto* copiesRow = new QHBoxLayout();
  copiesRow->addWidget(new QLabel(q(t.copies()), content_), 1);
  less_ = button("−", "copiesLess", content_);
  copies_ = new QLabel(content_);
  copies_->setObjectName("copiesCount");
  more_ = button("+", "copiesMore", content_);
  connect(less_, &QPushButton::clicked, this, [this] {
    model_->less();
    refresh();
  });
  connect(more_, &QPushButton::clicked, this, [this] {
    model_->more();
    refresh();
  });
  copiesRow->addWidget(less_);
  copiesRow->addWidget(copies_);
  copiesRow->addWidget(more_);
  inner->addLayout(copiesRow);
  upi_ = new QCheckBox(q(t.printUpiQr()), content_);
  upi_->setObjectName("printUpiQr");
  // Needs no refresh: the box already shows its new state and no other control depends on it.
  connect(upi_, &QCheckBox::clicked, this, [this](bool on) { model_->setUpiQr(on); });
  inner->addWidget(upi_);
  column->addWidget(content_);
  saveActions(this, column, [this] {
    // A failed save shows the error and returns before accept, so the dialog stays open with the
    // entries intact.
    try {
      container_.notifier(printSettingsProvider).save(model_->settings());
    } catch (const std::exception& error) {
      showError(this, error);
      return;
    }
    accept();
  });
  refresh();
}

// Draws all controls from the model, because one choice can affect others: the model decides
// whether direct printing is possible, whether the UPI box shows and when the number of copies has
// reached a limit.
void PrintSettingsDialog::refresh() {
  const auto& t = TextScope::of(this);
  const auto& s = model_->settings();
  const BillFormat order[] = {BillFormat::a4, BillFormat::a5, BillFormat::roll80,
                              BillFormat::roll58};
  for (std::size_t i = 0; i < papers_.size(); ++i) papers_[i]->setChecked(order[i] == s.format);
  // No stored printer name means that the printer is asked for at each print.
  printer_->setText(q(s.printerName.value_or(t.askEachTime())));
  // The box shows what the model reports for display, which is asked separately from whether the
  // box can be used.
  direct_->setChecked(model_->directShownOn());
  direct_->setEnabled(model_->directEnabled());
  copies_->setText(QString::number(s.copies));
  less_->setEnabled(model_->canLess());
  more_->setEnabled(model_->canMore());
  upi_->setVisible(model_->upiShown());
  upi_->setChecked(s.upiQr);
}

// Offers the printers in a second dialog on top of this one. The choice goes into the model alone,
// so cancelling the settings dialog drops it too.
void PrintSettingsDialog::choosePrinter() {
  std::vector<PrinterInfo> printers;
  try {
    // Fetched before the picker is created, so a failure shows its error and leaves no empty
    // dialog behind.
    printers = container_.read(printServiceProvider)->printers();
  } catch (const std::exception& error) {
    showError(this, error);
    return;
  }
  const auto& t = TextScope::of(this);
  auto* picker = new QDialog(this);
  picker->setObjectName("printerPicker");
  picker->setWindowTitle(q(t.choosePrinter()));
  picker->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(picker);
  auto* list = new QListWidget(picker);
  list->setObjectName("printers");
  // One entry per printer in the same order, because the chosen row is used as an index into
  // printers. A printer without a name is listed by its url.
  for (const auto& p : printers) list->addItem(q(p.name.empty() ? p.url : p.name));
  column->addWidget(list);
  // Activating an entry accepts the picker just as OK does, so both end in the accepted handler
  // below.
  connect(list, &QListWidget::itemActivated, picker, &QDialog::accept);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, picker);
  connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
  column->addWidget(buttons);
  // The handler runs after this method has returned, so it holds its own copy of the printer list.
  connect(picker, &QDialog::accepted, this, [this, list, printers] {
    const int row = list->currentRow();
    // OK without a selection gives row -1 and changes nothing.
    if (row < 0 || row >= static_cast<int>(printers.size())) return;
    model_->choosePrinter(printers[static_cast<std::size_t>(row)]);
    refresh();
  });
  picker->open();
}

// The dialog reads the settings from the container itself, so unlike the scale tile this one
// passes no current value.
PrintSettingsTile::PrintSettingsTile(ProviderContainer& container, QWidget* parent)
    : SettingsTileButton(parent), container_(container) {
  setObjectName("printing");
  connect(this, &QPushButton::clicked, this, [this] {
    auto* dialog = new PrintSettingsDialog(container_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  watch_ = container_.listen(printSettingsProvider, [this] { redraw(); });
  redraw();
  onLanguageChange(this, [this] { redraw(); });
}

void PrintSettingsTile::redraw() {
  const auto& t = TextScope::of(this);
  const auto value = container_.read(printSettingsProvider);
  // Until the settings have loaded, the summary describes a default PrintSettings; the
  // subscription redraws it when the real value arrives.
  setTexts(t.printing(),
           printSettingsSummary(t, value.hasValue() ? value.value() : PrintSettings{}));
}

}  // namespace morvane
