// The widgets, the sample bill, the off-thread preview and the save of the print setup page.
#include "features/settings/print_setup_screen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/segmented_switch.h"
#include "data/repositories/billing_repository.h"
#include "domain/printing/table_columns.h"
#include "features/settings/sample_bill.h"
#include "features/settings/table_columns_dialog.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/receipt/receipt_pdf.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// From this page width on, settings and preview stand side by side; at 899 they are stacked.
constexpr int kWide = 900;
// The least width of the settings in the wide layout; placePanes goes beyond it when the contents
// ask for more.
constexpr int kSettingsWidth = 440;

QLabel* heading(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(q(text), parent);
  label->setProperty("role", "title");
  return label;
}

QLabel* small(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(q(text), parent);
  label->setProperty("role", "small");
  label->setWordWrap(true);
  return label;
}

QFrame* line(QFrame::Shape shape, QWidget* parent) {
  auto* divider = new QFrame(parent);
  divider->setFrameShape(shape);
  return divider;
}

// Turns a design's name into the object name of its tile. "compact" is in both tables, so the
// layout decides: it gives "psReceiptCompact" for thermal and "psDesignCompact" otherwise. A
// thermal name that is not among the receipts is looked up in the regular table, and a name found
// in neither comes back unchanged.
std::string designKey(const std::string& name, bool thermal) {
  static const std::pair<const char*, const char*> regular[] = {
      {"classic", "psDesignClassic"},       {"modern", "psDesignModern"},
      {"simple", "psDesignSimple"},         {"bold", "psDesignBold"},
      {"compact", "psDesignCompact"},       {"wide", "psDesignWide"},
      {"typewriter", "psDesignTypewriter"}, {"distributor", "psDesignDistributor"}};
  static const std::pair<const char*, const char*> receipts[] = {{"standard", "psReceiptStandard"},
                                                                 {"detailed", "psReceiptDetailed"},
                                                                 {"compact", "psReceiptCompact"}};
  if (thermal) {
    for (const auto& [n, key] : receipts) {
      if (name == n) return key;
    }
  }
  for (const auto& [n, key] : regular) {
    if (name == n) return key;
  }
  return name;
}

// Object name of a tick, so "copy_label" gives "psShow_copy_label"; its lock line adds "-locked"
// to that.
std::string tickKey(const std::string& key) { return "psShow_" + key; }

std::vector<std::optional<std::string>> fieldNames(const BusinessData& row) {
  try {
    return TableColumns::fieldNamesOf(row.itemCustomFields);
  } catch (const std::exception&) {
    // Field definitions that do not read name no field.
    return {};
  }
}

}  // namespace

PrintSetupScreen::PrintSetupScreen(ProviderContainer& container, PdfViewBuilder previewBuilder,
                                   QWidget* parent)
    : BusinessRowPage(container, parent), previewBuilder_(std::move(previewBuilder)) {
  setObjectName("PrintSetupScreen");
  // Called here and not left to the base constructor, because during that one a virtual call would
  // not reach this class's load, and previewBuilder_ would not be set yet.
  start();
}

// False while the business is still loading, failed or absent. It is read anew on each call, so
// the refreshers follow the current GST mode.
bool PrintSetupScreen::gstShop() const {
  const auto business = container_.read(businessProvider);
  return business.hasValue() && business.value() && business.value()->gstMode == "regular";
}

// Asked again for each edit, refresh and save, whereas the widgets take their enabled state from
// it when they are built.
bool PrintSetupScreen::mayChange() const {
  const auto rights = container_.read(rightsProvider);
  return std::find(rights.begin(), rights.end(), "settings") != rights.end();
}

QWidget* PrintSetupScreen::load(const BusinessData& row) {
  // The model comes first: buildViewed and refresh use it without checking that it is there.
  model_.emplace(row.printSettings);
  const auto& t = TextScope::of(this);
  auto* page = new QWidget(this);
  auto* outer = new QVBoxLayout(page);

  auto* bar = new QHBoxLayout();
  bar->addWidget(heading(t.psTitle(), page), 1);
  save_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), q(t.save()), page);
  save_->setObjectName("save");
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  bar->addWidget(save_);
  outer->addLayout(bar);

  body_ = new QBoxLayout(QBoxLayout::LeftToRight);
  outer->addLayout(body_, 1);

  auto* scroll = new QScrollArea(page);
  scroll->setObjectName("psSettings");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  settingsPane_ = scroll;
  auto* list = new QWidget(scroll);
  auto* column = new QVBoxLayout(list);
  if (!mayChange()) {
    auto* notice = new QLabel(q(t.psOwnerOnly()), list);
    notice->setObjectName("psOwnerOnly");
    notice->setProperty("role", "error");
    notice->setWordWrap(true);
    column->addWidget(notice);
  }
  toggle_ = new SegmentedSwitch(list);
  toggle_->setObjectName("printerToggle");
  toggle_->addSegment(q(t.psRegular()), "psRegular");
  toggle_->addSegment(q(t.psThermal()), "psThermal");
  // The toggle bypasses change(), so someone without the settings right can still look at the
  // other layout. The widgets are rebuilt before refresh, which then fills the new ones through
  // their refreshers.
  connect(toggle_, &SegmentedSwitch::changed, this, [this](int index) {
    model_->setThermal(index == 1);
    buildViewed();
    refresh();
  });
  column->addWidget(toggle_);
  // Holds the part that buildViewed replaces on a switch of layout. It is a layout of its own so
  // that the new widgets land between the toggle and the stretch.
  viewedColumn_ = new QVBoxLayout();
  column->addLayout(viewedColumn_);
  column->addStretch(1);
  scroll->setWidget(list);
  list->installEventFilter(this);
  body_->addWidget(scroll);

  divider_ = line(QFrame::VLine, page);
  body_->addWidget(divider_);

  previewPane_ = new QWidget(page);
  previewPane_->setObjectName("psPreviewPane");
  auto* previewColumn = new QVBoxLayout(previewPane_);
  previewColumn->addWidget(heading(t.psPreview(), previewPane_));
  // The first widget added to a stacked layout is the current one, so the spinner shows until a
  // preview or an error takes its place.
  previewStack_ = new QStackedLayout();
  auto* spinner = new Spinner(previewPane_);
  spinner->setObjectName("previewSpinner");
  previewStack_->addWidget(spinner);
  previewError_ = new QLabel(previewPane_);
  previewError_->setObjectName("previewError");
  previewError_->setAlignment(Qt::AlignCenter);
  previewError_->setWordWrap(true);
  previewStack_->addWidget(previewError_);
  previewColumn->addLayout(previewStack_, 1);
  body_->addWidget(previewPane_, 1);

  // The order matters: buildViewed registers the refreshers that refresh runs, and refresh also
  // needs save_ from above. placePanes is called by hand because resizes that came before the
  // panes existed were ignored.
  buildViewed();
  refresh();
  placePanes(size());
  startSample();
  return page;
}

void PrintSetupScreen::resizeEvent(QResizeEvent* event) {
  BusinessRowPage::resizeEvent(event);
  placePanes(event->size());
}

bool PrintSetupScreen::eventFilter(QObject* watched, QEvent* event) {
  // A filter sees the event before the list itself does. Queuing the call lets the list handle its
  // layout request first, so placePanes measures the new size hint and not the old one.
  if (event->type() == QEvent::LayoutRequest && settingsPane_ &&
      watched == static_cast<QScrollArea*>(settingsPane_)->widget())
    QMetaObject::invokeMethod(
        this, [this] { placePanes(size()); }, Qt::QueuedConnection);
  return BusinessRowPage::eventFilter(watched, event);
}

void PrintSetupScreen::placePanes(QSize size) {
  // Resize events can arrive before load has built the panes.
  if (!body_) return;
  const bool wide = size.width() >= kWide;
  body_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (auto* divider = qobject_cast<QFrame*>(divider_)) {
    divider->setFrameShape(wide ? QFrame::VLine : QFrame::HLine);
  }
  if (wide) {
    // As wide as its settings ask at the text size the page has, so that none of them
    // needs a sideways scroll.
    auto* pane = static_cast<QScrollArea*>(settingsPane_);
    // The vertical scroll bar takes its width from the contents, so it is added. Contents of 460
    // with a bar of 16 ask for 476 and get it; contents of 400 ask for 416 and get kSettingsWidth,
    // 440.
    const int asked = pane->widget() ? pane->widget()->minimumSizeHint().width() +
                                           pane->verticalScrollBar()->sizeHint().width()
                                     : 0;
    settingsPane_->setFixedWidth(std::max(kSettingsWidth, asked));
    settingsPane_->setMaximumHeight(QWIDGETSIZE_MAX);
    // Takes back both limits that setFixedHeight put on the preview in the stacked layout.
    previewPane_->setMinimumHeight(0);
    previewPane_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    // Takes back both limits that setFixedWidth set in the wide layout; otherwise the stacked
    // settings would stay a narrow strip.
    settingsPane_->setMinimumWidth(0);
    settingsPane_->setMaximumWidth(QWIDGETSIZE_MAX);
    // The preview gets 45 percent of the page height, rounded down: 360 of 800. The settings
    // scroll in what is left.
    previewPane_->setFixedHeight(size.height() * 45 / 100);
  }
}

// The way the settings widgets and the columns dialog edit the model, the printer toggle aside.
// The right is checked here again, so an edit that arrives without it changes nothing. Each edit
// ends in a refresh, which updates Save, the widgets and the preview.
void PrintSetupScreen::change(const std::function<void(PrintSetupModel&)>& edit) {
  if (!model_ || !mayChange()) return;
  edit(*model_);
  refresh();
}

void PrintSetupScreen::refresh() {
  // Save stays off while a write is under way, even if the model has changed again since.
  save_->setEnabled(!saving_ && model_->canSave(mayChange()));
  // The refreshers set checks and indexes from code. The handlers are connected to clicked,
  // activated and textEdited, which Qt emits for user actions only, so a refresh does not come
  // back through change(). With toggled or currentIndexChanged it would.
  for (const auto& refresher : refreshers_) refresher();
  requestPreview();
}

void PrintSetupScreen::buildViewed() {
  // The refreshers hold bare pointers to the widgets deleted next, so they have to go first.
  refreshers_.clear();
  // Null on the first call, which delete accepts. Deleting at once is possible because the toggle,
  // whose signal leads here, lives outside viewed_. The destroyed widget also leaves its layout by
  // itself.
  delete viewed_;
  const auto& t = TextScope::of(this);
  const bool editable = mayChange();
  const bool thermal = model_->thermal();
  viewed_ = new QWidget(settingsPane_);
  auto* column = new QVBoxLayout(viewed_);
  column->setContentsMargins(0, 0, 0, 0);

  column->addWidget(heading(t.psDesign(), viewed_));
  for (const PrintDesignChoice& design : model_->designs(t)) {
    auto* tile = new Card(viewed_);
    tile->setObjectName(q(designKey(design.name, thermal)));
    auto* radio = new QRadioButton(q(design.title), tile);
    radio->setObjectName("radio");
    QFont bold = radio->font();
    bold.setBold(true);
    radio->setFont(bold);
    // Qt's own exclusion works among buttons of one parent, and each radio sits in a tile of its
    // own. The refresher below does that job instead. A click on the chosen radio unchecks it for
    // a moment, and the refresh after choose checks it again.
    radio->setAutoExclusive(false);
    radio->setEnabled(editable);
    tile->column()->addWidget(radio);
    tile->column()->addWidget(small(design.hint, tile));
    tile->setEnabled(editable);
    // A copy, because the handlers and the refresher live on after the list of designs is gone.
    const std::string name = design.name;
    auto choose = [this, name] { change([&](PrintSetupModel& m) { m.chooseDesign(name); }); };
    tile->setOnTap(choose);
    connect(radio, &QRadioButton::clicked, this, choose);
    column->addWidget(tile);
    // The selector names the tile by its object name because QLabel is a QFrame too: a plain
    // QFrame rule would also draw the outline around the texts inside. The object names of the
    // tiles must therefore be distinct.
    refreshers_.push_back([this, tile, radio, name] {
      const bool current = model_->design() == name;
      radio->setChecked(current);
      // The current design's tile carries a thicker outline in the primary colour.
      tile->setStyleSheet(current
                              ? QStringLiteral("QFrame#%1 { border: 2px solid palette(highlight); "
                                               "border-radius: 12px; }")
                                    .arg(tile->objectName())
                              : QString());
    });
  }

  if (!thermal) {
    column->addWidget(heading(t.psColour(), viewed_));
    auto* swatches = new QHBoxLayout();
    for (const std::uint32_t argb : PrintSetupModel::colours()) {
      // Drops the alpha byte and pads to six digits, since leading zeros are lost in the number:
      // 0xFF00695C becomes "695c", then "00695c", then "00695C". Without the padding the style
      // sheet would get a malformed colour.
      const QString hex = QString::number(argb & 0xFFFFFF, 16).rightJustified(6, '0').toUpper();
      auto* swatch = new QToolButton(viewed_);
      swatch->setObjectName("colour-" + hex);
      swatch->setFixedSize(28, 28);
      swatch->setStyleSheet(QStringLiteral("QToolButton { background-color: #%1; color: white; "
                                           "border-radius: 14px; border: none; }")
                                .arg(hex));
      swatch->setEnabled(editable);
      connect(swatch, &QToolButton::clicked, this,
              [this, argb] { change([&](PrintSetupModel& m) { m.setColour(argb); }); });
      swatches->addWidget(swatch);
      refreshers_.push_back([this, swatch, argb] {
        // Compares the whole value with its alpha byte, not just the six digits shown in the
        // object name.
        swatch->setText(model_->setup().regular.color == argb ? QStringLiteral("\u2713") : "");
      });
    }
    swatches->addStretch(1);
    column->addLayout(swatches);

    column->addWidget(new QLabel(q(t.psTopSpace()), viewed_));
    // Filled from the model only when it is built. It has no refresher, so what is being typed is
    // not rewritten and the cursor does not jump; the note and the copy labels work the same way.
    auto* space = new QLineEdit(q(model_->topSpaceText()), viewed_);
    space->setObjectName("psTopSpace");
    space->setInputMethodHints(Qt::ImhDigitsOnly);
    space->setEnabled(editable);
    connect(space, &QLineEdit::textEdited, this, [this](const QString& text) {
      change([&](PrintSetupModel& m) { m.setTopSpaceText(text.toStdString()); });
    });
    column->addWidget(space);

    // Label and field share one box so that the refresher can hide or show them together as the
    // model decides.
    auto* noteBox = new QWidget(viewed_);
    auto* noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->addWidget(new QLabel(q(t.psTopNote()), noteBox));
    auto* note = new QLineEdit(q(model_->topNoteText()), noteBox);
    note->setObjectName("psTopNote");
    note->setPlaceholderText(q(t.psTopNoteHint()));
    note->setMaxLength(PrintSetupModel::kTopNoteLength);
    note->setEnabled(editable);
    connect(note, &QLineEdit::textEdited, this, [this](const QString& text) {
      change([&](PrintSetupModel& m) { m.setTopNoteText(text.toStdString()); });
    });
    noteColumn->addWidget(note);
    column->addWidget(noteBox);
    refreshers_.push_back([this, noteBox] { noteBox->setVisible(model_->topNoteShown()); });
  } else {
    auto* bold = new QCheckBox(q(t.psBoldText()), viewed_);
    bold->setObjectName("psBoldText");
    bold->setEnabled(editable);
    connect(bold, &QCheckBox::clicked, this,
            [this](bool on) { change([&](PrintSetupModel& m) { m.setBold(on); }); });
    column->addWidget(bold);
    auto* lines = new QHBoxLayout();
    lines->addWidget(new QLabel(q(t.psExtraLines()), viewed_), 1);
    auto* extra = new QComboBox(viewed_);
    extra->setObjectName("psExtraLines");
    // The entries run from 0 without gaps, so an entry's index is also its number of lines. The
    // handler and the refresher both rely on that and pass the index on as it is.
    for (int i = 0; i <= PrintSetupModel::kMaxExtraLines; ++i) extra->addItem(QString::number(i));
    extra->setEnabled(editable);
    connect(extra, &QComboBox::activated, this,
            [this](int index) { change([&](PrintSetupModel& m) { m.setExtraLines(index); }); });
    lines->addWidget(extra);
    column->addLayout(lines);
    refreshers_.push_back([this, bold, extra] {
      bold->setChecked(model_->setup().thermal.bold);
      extra->setCurrentIndex(static_cast<int>(model_->setup().thermal.extraLines));
    });
  }

  column->addWidget(line(QFrame::HLine, viewed_));
  column->addWidget(heading(t.psWhatToPrint(), viewed_));
  column->addWidget(small(t.psShopDetailsHint(), viewed_));

  const auto business = container_.read(businessProvider);
  // The choice of bill name is offered only for a business with several firms. This is checked
  // when the widgets are built, not on each refresh.
  if (business.hasValue() && business.value() && business.value()->multiFirm) {
    column->addWidget(new QLabel(q(t.psBillName()), viewed_));
    column->addWidget(small(t.psBillNameHint(), viewed_));
    auto* billName = new QComboBox(viewed_);
    billName->setObjectName("psBillName");
    // Each entry carries its enum value as data, and both the handler and the refresher go by that
    // value, so the order of the entries is free.
    billName->addItem(q(t.firmName()), static_cast<int>(BillName::firm));
    billName->addItem(q(t.psBillNameBusiness()), static_cast<int>(BillName::business));
    billName->addItem(q(t.psBillNameBoth()), static_cast<int>(BillName::both));
    billName->setEnabled(editable);
    connect(billName, &QComboBox::activated, this, [this, billName](int index) {
      const auto name = static_cast<BillName>(billName->itemData(index).toInt());
      change([&](PrintSetupModel& m) { m.setBillName(name); });
    });
    column->addWidget(billName);
    refreshers_.push_back([this, billName] {
      billName->setCurrentIndex(billName->findData(static_cast<int>(model_->setup().billName)));
    });
  }

  for (const ShowGroup group : PrintSetupModel::tickGroups()) {
    column->addWidget(tickGroup(group, viewed_));
  }
  viewedColumn_->addWidget(viewed_);
}

QWidget* PrintSetupScreen::tickGroup(ShowGroup group, QWidget* parent) {
  const auto& t = TextScope::of(this);
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 8, 0, 0);
  column->addWidget(heading(PrintSetupModel::groupHeading(t, group), box));
  // The item table has no ticks here: its group is a single tile that opens the columns dialog.
  if (group == ShowGroup::table) {
    column->addWidget(tableTile(box));
    return box;
  }
  const bool editable = mayChange();
  for (const std::string& key : ShowSwitches::keysOf(group)) {
    auto* tick = new QCheckBox(q(PrintSetupModel::tickLabel(t, key)), box);
    tick->setObjectName(q(tickKey(key)));
    // The model is told whether this is a GST shop with each tick, because some keys are locked
    // there.
    connect(tick, &QCheckBox::clicked, this, [this, key](bool on) {
      change([&](PrintSetupModel& m) { m.setTick(key, on, gstShop()); });
    });
    column->addWidget(tick);
    auto* lockLine = new QLabel(QStringLiteral("\U0001F512 ") + q(t.psNeededForGst()), box);
    lockLine->setObjectName(q(tickKey(key) + "-locked"));
    lockLine->setProperty("role", "small");
    column->addWidget(lockLine);
    // A locked key is disabled even for someone with the right, and its lock line says why. Both
    // are worked out anew on each refresh, so a tick is freed or locked when the GST mode differs
    // from the last time.
    refreshers_.push_back([this, tick, lockLine, key, editable] {
      const bool gst = gstShop();
      const bool locked = model_->locked(key, gst);
      tick->setChecked(model_->ticked(key, gst));
      tick->setEnabled(editable && !locked);
      lockLine->setVisible(locked);
    });
    // Placed straight under its tick, inside the same group, and indented by its own left margin.
    if (key == "copy_label") column->addWidget(copiesBlock(box));
  }
  return box;
}

QWidget* PrintSetupScreen::copiesBlock(QWidget* parent) {
  const auto& t = TextScope::of(this);
  const bool editable = mayChange();
  auto* block = new QWidget(parent);
  block->setObjectName("copies");
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(24, 0, 0, 0);
  column->addWidget(small(t.psCopiesHint(), block));
  const std::pair<const char*, std::string> labels[] = {{"psCopyOriginal", t.psCopyOriginal()},
                                                        {"psCopyDuplicate", t.psCopyDuplicate()},
                                                        {"psCopyTriplicate", t.psCopyTriplicate()}};
  // The index i picks the label here and the copy in the model, so the order of labels must match
  // the order of the model's copies.
  for (std::size_t i = 0; i < 3; ++i) {
    auto* row = new QHBoxLayout();
    auto* on = new QCheckBox(block);
    on->setObjectName(QString::fromLatin1(labels[i].first) + "-on");
    on->setEnabled(editable);
    connect(on, &QCheckBox::clicked, this,
            [this, i](bool value) { change([&](PrintSetupModel& m) { m.setCopyOn(i, value); }); });
    row->addWidget(on);
    auto* fieldColumn = new QVBoxLayout();
    fieldColumn->addWidget(small(labels[i].second, block));
    auto* field = new QLineEdit(q(model_->copyLabelText(i)), block);
    field->setObjectName(labels[i].first);
    field->setMaxLength(PrintSetupModel::kCopyLabelLength);
    field->setEnabled(editable);
    connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      change([&](PrintSetupModel& m) { m.setCopyLabel(i, text.toStdString()); });
    });
    fieldColumn->addWidget(field);
    row->addLayout(fieldColumn, 1);
    column->addLayout(row);
    refreshers_.push_back([this, on, i] { on->setChecked(model_->copies()[i].on); });
  }
  // The block is hidden, not removed, so its fields keep their text when the copies are switched
  // off and on again.
  refreshers_.push_back([this, block] { block->setVisible(model_->copiesShown(gstShop())); });
  return block;
}

QWidget* PrintSetupScreen::tableTile(QWidget* parent) {
  const auto& t = TextScope::of(this);
  auto* tile = new Card(parent);
  tile->setObjectName("ptTitle");
  auto* title = new QLabel(q(t.ptTitle()), tile);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  tile->column()->addWidget(title);
  auto* summary = small("", tile);
  summary->setObjectName("ptSummary");
  // Two lines of text and 2 pixels to spare, so a long summary cannot stretch the tile.
  summary->setMaximumHeight(summary->fontMetrics().lineSpacing() * 2 + 2);
  tile->column()->addWidget(summary);
  tile->setOnTap([this] { openColumns(); });
  refreshers_.push_back([this, summary] {
    const auto business = container_.read(businessProvider);
    // Without a business there are no field names to list, so the summary keeps the text it had.
    if (!business.hasValue() || !business.value()) return;
    const auto& texts = TextScope::of(this);
    const QString full = q(model_->tableSummary(texts, container_.read(productSettingsProvider),
                                                fieldNames(*business.value()), gstShop()));
    summary->setToolTip(full);
    // At most two lines: cut the text where two lines of the label's width end.
    const int room = std::max(summary->width(), 200) * 2;
    // elidedText measures the text as one line, so the room is twice the label's width: 600 pixels
    // for a label of 300. A label that is narrower than 200, as it may be before its first layout,
    // counts as 200 and gives 400. The tooltip keeps the full text.
    summary->setText(summary->fontMetrics().elidedText(full, Qt::ElideRight, room));
  });
  return tile;
}

void PrintSetupScreen::openColumns() {
  const auto business = container_.read(businessProvider);
  if (!model_ || !business.hasValue() || !business.value()) return;
  const ProductSettings settings = container_.read(productSettingsProvider);
  // The dialog answers later, and the page may be gone by then; the guarded pointer turns null in
  // that case. An answer without columns leaves the model as it is.
  QPointer<PrintSetupScreen> self(this);
  showTableColumnsDialog(this, mayChange(), model_->columns(settings),
                         fieldNames(*business.value()), gstShop(), settings,
                         [self](std::optional<std::vector<TableColumn>> columns) {
                           if (!self || !columns) return;
                           self->change([&](PrintSetupModel& m) { m.setColumns(*columns); });
                         });
}

// Makes the sample bill once. It may be called again until the business and, if a firm is
// selected, the firm list can be read; only then is sampleStarted_ set, so the early returns leave
// the way open for another call.
void PrintSetupScreen::startSample() {
  if (sampleStarted_) return;
  const auto business = container_.read(businessProvider);
  if (!business.hasValue() || !business.value()) return;
  const BusinessData row = *business.value();
  const auto firmId = container_.read(currentFirmIdProvider);
  std::optional<Firm> firm;
  if (firmId) {
    const auto firms = container_.read(firmsProvider);
    if (!firms.hasValue()) {
      // The firm list is still loading: wait for it.
      if (!waitingForFirms_) {
        waitingForFirms_ = true;
        firmsWatch_ = container_.listen(firmsProvider, [this] { startSample(); });
      }
      return;
    }
    // If no firm has the current id, firm stays empty and the sample is made without one.
    for (const Firm& f : firms.value()) {
      if (f.id == *firmId) firm = f;
    }
  }
  sampleStarted_ = true;
  // The firm list has been read, so its listener is dropped.
  firmsWatch_ = Subscription();
  container_.read(backgroundRunnerProvider)
      ->runInBackground([row, firm] { return billFactsInputOf(samplePrintBill(row, firm)); },
                        [this](BackgroundResult<BillFactsInput>& result) {
                          try {
                            sample_ = result.value();
                          } catch (...) {
                            // sample_ stays empty after a failure, so requestPreview renders
                            // nothing and this message remains in view.
                            showPreviewError(friendlyError(this, std::current_exception()));
                            return;
                          }
                          // Requests made before the sample existed were turned away, so the first
                          // preview is asked for here.
                          requestPreview();
                        },
                        this);
}

void PrintSetupScreen::showPreviewError(const QString& text) {
  previewError_->setText(text);
  previewStack_->setCurrentWidget(previewError_);
}

void PrintSetupScreen::requestPreview() {
  if (!sample_ || !model_) return;
  // Noted even while a render runs, since that render compares it with its own key when it ends.
  // Say B is rendering and edits lead to C and then D: wantedKey_ ends as D, B's result is
  // dropped, D is rendered next and C never is.
  wantedKey_ = model_->previewKey();
  if (rendering_ || wantedKey_ == shownKey_) return;
  startRender();
}

void PrintSetupScreen::startRender() {
  rendering_ = true;
  // The key must describe the setup copied below. It does because each edit of the setup is
  // followed by a refresh, which brings wantedKey_ up to date.
  const std::string key = wantedKey_;
  const PrintSetup setup = model_->setup();
  const bool thermal = model_->thermal();
  const BillFactsInput bill = *sample_;
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [bill, setup, thermal] {
            return thermal ? ReceiptPdf::build(bill, BillFormat::roll80, false, setup, true)
                           : InvoicePdf::build(bill, BillFormat::a4, false, setup);
          },
          [this, key](BackgroundResult<QByteArray>& result) {
            // Cleared before anything else, so that each way out of this callback leaves the next
            // render free to start.
            rendering_ = false;
            if (key != wantedKey_) {
              // A newer change came while this rendered: render that one instead.
              result.error();
              startRender();
              return;
            }
            QByteArray bytes;
            try {
              bytes = result.value();
            } catch (...) {
              // Forgets the earlier preview, which the error now covers. If A was shown and B
              // failed, going back to A renders it again; with A still noted as shown, the error
              // would stay on screen.
              shownKey_.clear();
              showPreviewError(friendlyError(this, std::current_exception()));
              return;
            }
            shownKey_ = key;
            // The old view is kept until the new one is current, so the page goes from one preview
            // to the next without showing the spinner in between.
            QWidget* old = previewView_;
            try {
              previewView_ = previewBuilder_(
                  q(key), [bytes] { return bytes; }, previewPane_);
            } catch (...) {
              previewView_ = nullptr;
              showPreviewError(friendlyError(this, std::current_exception()));
            }
            if (previewView_) {
              previewStack_->addWidget(previewView_);
              previewStack_->setCurrentWidget(previewView_);
            }
            if (old) {
              previewStack_->removeWidget(old);
              // Deleted from the event loop, once this callback has returned.
              old->deleteLater();
            }
          },
          this);
}

void PrintSetupScreen::save() {
  // Checked here as well as on the button, because save() is public and can be called without it.
  if (!model_ || saving_ || !model_->canSave(mayChange())) return;
  saving_ = true;
  save_->setEnabled(false);
  // A copy of what is being written, as the settings can still be edited during the write.
  const PrintSetup setup = model_->setup();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, setup] { repository->savePrintSetup(setup); },
                          [this, setup](BackgroundResult<void>& result) {
                            saving_ = false;
                            try {
                              result.value();
                            } catch (...) {
                              // Runs after saving_ is cleared, so Save can be pressed again for
                              // another try.
                              refresh();
                              showError(this, std::current_exception());
                              return;
                            }
                            // Only the written setup counts as saved. If 2 extra lines were being
                            // written and the user picked 3 meanwhile, the two differ and the
                            // model is not marked, so the later change can still be saved.
                            if (model_->setup() == setup) model_->markSaved();
                            refresh();
                            showMessage(this, q(TextScope::of(this).psSaved()));
                          },
                          this);
  } catch (...) {
    // Reached when the repository cannot be read or the task cannot be started. The callback that
    // normally clears the flag will not come then, and Save would stay off.
    saving_ = false;
    refresh();
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
