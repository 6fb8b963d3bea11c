/*
 * Collects rows of barcode labels with a live preview of the current one, and shows the list as a
 * PDF or prints it. Edits go into model_, and refresh() shows the model in the widgets again;
 * changes in the watched providers are gathered into one queued readProviders() and refresh().
 * Settings, barcode writes and the preview are handled on the background runner and answered in
 * callbacks. Each startAssign() or startAdd() that yields a value has to be ended by its finish or
 * fail call, on every path, or the model stays in the started state.
 */
#include "features/items/barcode_generator_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/row_activation.h"
#include "data/repositories/billing_repository.h"
#include "features/items/label_rows_table.h"
#include "features/items/price_sticker_model.h"
#include "features/sharing/stickers/sticker_pdf.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

constexpr int kPanelWidth = 360;
// From this width on, the preview stands beside the form; below it, under the form.
constexpr int kSideBySide = 820;
constexpr int kPreviewWidth = 260;
constexpr int kPreviewHeight = 200;

QLabel* heading(QWidget* parent, const std::string& text) {
  auto* label = new QLabel(q(text), parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Makes a titled frame and hands its layout back through body, so that the caller adds the content
// below the title.
QFrame* card(QWidget* parent, const QString& key, const std::string& title, QVBoxLayout*& body) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(key);
  frame->setFrameShape(QFrame::StyledPanel);
  body = new QVBoxLayout(frame);
  body->addWidget(heading(frame, title));
  return frame;
}

// Sets a field's text only when it differs, so typing keeps its cursor.
void showText(QLineEdit* edit, const std::string& text) {
  // setText() emits textChanged but not textEdited, the signal the fields listen to, so a refresh
  // does not write back into the model or start another refresh.
  if (edit->text().toStdString() != text) edit->setText(q(text));
}

bool holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// build() comes first because the refresh needs every widget to exist. The page is then filled
// from the providers, and the stored settings arrive later from the background, so the first
// display uses the model's own starting values. An empty preview or print function is replaced by
// the app's usual one.
BarcodeGeneratorScreen::BarcodeGeneratorScreen(ProviderContainer& container, PdfViewBuilder preview,
                                               LabelPrint print, QWidget* parent)
    : QWidget(parent),
      container_(container),
      preview_(std::move(preview)),
      print_(std::move(print)) {
  setObjectName(QStringLiteral("barcode-generator"));
  if (!preview_) preview_ = billPdfView;
  if (!print_) {
    ProviderContainer* c = &container_;
    // The print function may be called long after this point, so it holds the page by QPointer and
    // passes null once the page is gone.
    QPointer<QWidget> page = this;
    print_ = [c, page](const StickerLayout& layout, DocumentBuilder build, PrintDone done) {
      c->read(printServiceProvider)
          ->printWithDialog(page, QStringLiteral("labels.pdf"), layout.pageFormat(),
                            std::move(build), std::move(done));
    };
  }
  build();
  // Generic because each provider has its own type. The subscriptions are kept in watches_, and
  // every one leads to the same queued refresh.
  auto watch = [this](const auto& provider) {
    watches_.push_back(container_.listen(provider, [this] { scheduleRefresh(); }));
  };
  watch(itemsProvider(""));
  watch(businessProvider);
  watch(firmsProvider);
  readProviders();
  refresh();
  loadSettings();
}

void BarcodeGeneratorScreen::build() {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  auto* layout = new QVBoxLayout(this);

  auto* bar = new QHBoxLayout;
  auto* title = new QLabel(q(t.featureBarcodeGenerator()), this);
  title->setProperty("textStyle", QStringLiteral("titleMedium"));
  bar->addWidget(title);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("bg-summary"));
  summary_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  summary_->setMinimumWidth(0);
  // With the Ignored policy a long summary does not force the window wider; the label takes the
  // space left over and elideSummary() cuts the text to it.
  summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addWidget(summary_, 1);
  auto* gear = new QToolButton(this);
  gear->setObjectName(QStringLiteral("bg-settings"));
  gear->setText(QStringLiteral("⚙"));
  gear->setToolTip(q(t.bgSettings()));
  connect(gear, &QToolButton::clicked, this, [this] {
    // The panel floats over the page outside the layouts, so it has to be placed by hand whenever
    // it is shown.
    panel_->setVisible(!panel_->isVisible());
    placePanel();
  });
  bar->addWidget(gear);
  layout->addLayout(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* bodyLayout = new QVBoxLayout(body);
  cards_ = new QBoxLayout(QBoxLayout::TopToBottom);
  cards_->addWidget(buildForm(body), 1);
  QVBoxLayout* previewBody = nullptr;
  previewCard_ = card(body, QStringLiteral("bg-preview-card"), t.bgPreview(), previewBody);
  previewHolder_ = new QVBoxLayout;
  previewBody->addLayout(previewHolder_);
  // Keeps the card's height while no preview has been made yet.
  previewCard_->setMinimumHeight(kPreviewHeight);
  cards_->addWidget(previewCard_);
  bodyLayout->addLayout(cards_);

  QVBoxLayout* listBody = nullptr;
  auto* list = card(body, QStringLiteral("bg-list"), t.bgList(), listBody);
  empty_ = new EmptyState(q(t.bgEmpty()), QIcon(), nullptr, list);
  empty_->setObjectName(QStringLiteral("bg-empty"));
  empty_->setFixedHeight(180);
  listBody->addWidget(empty_);
  QStringList headings{q(t.itemName()), q(t.bgLabels()), q(t.bgHeader())};
  // Three headings, four lines and an untitled column for the bin make 3 + 4 + 1 = 8 columns.
  for (int i = 1; i <= 4; ++i) headings << q(t.bgLine(std::to_string(i)));
  headings << QString();
  labelRows_ = new LabelRowsTable(headings, style()->standardIcon(QStyle::SP_TrashIcon),
                                  q(t.delete_()), this);
  table_ = new QTableView(list);
  table_->setObjectName(QStringLiteral("bg-table"));
  table_->setModel(labelRows_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->verticalHeader()->hide();
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The table's row number is used directly as the model's. This holds because refreshList()
  // passes model_.rows() on in its own order; sorting the table by itself would remove the wrong
  // label.
  onRowActivated(table_, [this](const QModelIndex& index) {
    if (index.column() != LabelRowsTable::kRemoveColumn) return;
    model_.remove(static_cast<std::size_t>(index.row()));
    refresh();
  });
  listBody->addWidget(table_);
  bodyLayout->addWidget(list);
  bodyLayout->addStretch();
  scroll->setWidget(body);
  layout->addWidget(scroll, 1);

  bottom_ = new QFrame(this);
  bottom_->setObjectName(QStringLiteral("bg-bottom"));
  auto* bottom = new QHBoxLayout(bottom_);
  need_ = new QLabel(bottom_);
  need_->setObjectName(QStringLiteral("bg-need"));
  bottom->addWidget(need_, 1);
  auto* all = dialogButton(bottom_, QStringLiteral("bg-preview-all"), q(t.bgPreview()), "text");
  connect(all, &QPushButton::clicked, this, [this] { showAll(); });
  bottom->addWidget(all);
  auto* generate = dialogButton(bottom_, QStringLiteral("bg-generate"), q(t.bgGenerate()));
  connect(generate, &QPushButton::clicked, this, [this] { this->generate(); });
  bottom->addWidget(generate);
  layout->addWidget(bottom_);

  // The cast holds because buildPanel() makes a QFrame. The panel stays hidden until the gear is
  // pressed.
  panel_ = static_cast<QFrame*>(buildPanel());
  panel_->hide();
}

// Makes one labelled field with a menu of ready values. text is caught by reference in the
// handlers, so it has to stay at the same address as long as the screen lives; the callers pass
// members of model_.
QLineEdit* BarcodeGeneratorScreen::lineField(QWidget* parent, QBoxLayout* row, const QString& key,
                                             const std::string& label, std::string& text) {
  auto* box = new QVBoxLayout;
  box->addWidget(new QLabel(q(label), parent));
  auto* line = new QHBoxLayout;
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(key);
  connect(edit, &QLineEdit::textEdited, this, [this, &text](const QString& value) {
    text = value.toStdString();
    refresh();
  });
  line->addWidget(edit, 1);
  auto* pick = new QToolButton(parent);
  pick->setObjectName(key + QStringLiteral("-pick"));
  pick->setText(QStringLiteral("▾"));
  pick->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(pick);
  // The menu is filled anew each time it opens, so its entries show the model's values of that
  // moment. clear() also deletes the old actions, which the menu owns.
  connect(menu, &QMenu::aboutToShow, this, [this, menu, edit, &text] {
    menu->clear();
    for (const auto& entry : model_.picks(TextScope::of(this))) {
      auto* action = menu->addAction(q(entry.title));
      action->setObjectName(QStringLiteral("bg-pick-") + q(labelFieldName(entry.field)));
      action->setEnabled(entry.enabled);
      // The entry's text is copied into the handler, so a click puts in what the menu offered.
      // Setting the field in code does not fire textEdited, which is why the model's text is set
      // here as well.
      connect(action, &QAction::triggered, this, [this, edit, &text, value = entry.text] {
        text = value;
        showText(edit, value);
        refresh();
      });
    }
  });
  pick->setMenu(menu);
  pickers_.push_back(pick);
  line->addWidget(pick);
  box->addLayout(line);
  row->addLayout(box, 1);
  return edit;
}

QWidget* BarcodeGeneratorScreen::buildForm(QWidget* parent) {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  QVBoxLayout* body = nullptr;
  auto* form = card(parent, QStringLiteral("bg-form"), t.bgEnterDetails(), body);

  auto* first = new QHBoxLayout;
  auto* productBox = new QVBoxLayout;
  productBox->addWidget(new QLabel(q(t.itemName()) + QStringLiteral(" *"), form));
  product_ = new QLineEdit(form);
  product_->setObjectName(QStringLiteral("bg-product"));
  offered_ = new QStandardItemModel(this);
  completer_ = new QCompleter(offered_, this);
  // The model has already chosen the matching products, so the completer must show its whole list
  // without filtering it again.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // The completer is attached with setWidget() and not as the field's own completer, so the popup
  // opens only when complete() is called below, after the list has been brought up to date.
  completer_->setWidget(product_);
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) {
            // The entry is matched by the product's id and not by its name, since two products can
            // share a name. If the id is no longer offered, nothing is chosen.
            const auto id = index.data(Qt::UserRole).toString().toStdString();
            for (const auto& p : model_.offered()) {
              if (p.item.id != id) continue;
              model_.choose(p);
              break;
            }
            refresh();
          });
  // The order matters: the model takes the text first, the offered list is rebuilt from it, and
  // only then does the popup open on that list.
  connect(product_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.typeProduct(text.toStdString());
    offerProducts();
    completer_->complete();
    refresh();
  });
  productBox->addWidget(product_);
  first->addLayout(productBox, 1);

  auto* codeBox = new QVBoxLayout;
  codeBox->addWidget(new QLabel(q(t.bgCode()) + QStringLiteral(" *"), form));
  auto* codeLine = new QHBoxLayout;
  code_ = new QLineEdit(form);
  code_->setObjectName(QStringLiteral("bg-code"));
  // Printable ASCII without the space: what a barcode can carry.
  code_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!-~]*")), code_));
  connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.codeText = text.toStdString();
    refresh();
  });
  codeLine->addWidget(code_, 1);
  assign_ = dialogButton(form, QStringLiteral("bg-assign"), q(t.bgAssign()), "text");
  connect(assign_, &QPushButton::clicked, this, [this] { assign(); });
  codeLine->addWidget(assign_);
  codeBox->addLayout(codeLine);
  first->addLayout(codeBox, 1);

  auto* countBox = new QVBoxLayout;
  countBox->addWidget(new QLabel(q(t.bgLabels()) + QStringLiteral(" *"), form));
  auto* countLine = new QHBoxLayout;
  count_ = new QLineEdit(form);
  count_->setObjectName(QStringLiteral("bg-count"));
  count_->setInputMethodHints(Qt::ImhDigitsOnly);
  // Lets only digits in, but an empty field also passes, so whether the count can be used is left
  // to the model.
  count_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), count_));
  connect(count_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.countText = text.toStdString();
    refresh();
  });
  countLine->addWidget(count_, 1);
  // Made without a text: refreshForm() puts the stock figure in, or hides the button when there is
  // none.
  fromStock_ = dialogButton(form, QStringLiteral("bg-from-stock"), QString(), "text");
  connect(fromStock_, &QPushButton::clicked, this, [this] {
    model_.pressFromStock();
    refresh();
  });
  countLine->addWidget(fromStock_);
  countBox->addLayout(countLine);
  first->addLayout(countBox, 1);
  body->addLayout(first);

  noCode_ = new QLabel(q(t.bgNoCode()), form);
  noCode_->setObjectName(QStringLiteral("bg-no-code"));
  noCode_->setWordWrap(true);
  body->addWidget(noCode_);
  auto* divider = new QFrame(form);
  divider->setFrameShape(QFrame::HLine);
  body->addWidget(divider);

  auto* second = new QHBoxLayout;
  header_ = lineField(form, second, QStringLiteral("bg-header"), t.bgHeader(), model_.headerText);
  // Fields are added in the order of model_.lineTexts, two in each row, because refreshForm()
  // pairs lines_[i] with lineTexts[i]. Index 0 carries the key "bg-line-1" and index 3 the key
  // "bg-line-4".
  for (int i = 0; i < 2; ++i) {
    const auto n = std::to_string(i + 1);
    lines_.push_back(lineField(form, second, QStringLiteral("bg-line-") + q(n), t.bgLine(n),
                               model_.lineTexts[static_cast<std::size_t>(i)]));
  }
  body->addLayout(second);
  auto* third = new QHBoxLayout;
  for (int i = 2; i < 4; ++i) {
    const auto n = std::to_string(i + 1);
    lines_.push_back(lineField(form, third, QStringLiteral("bg-line-") + q(n), t.bgLine(n),
                               model_.lineTexts[static_cast<std::size_t>(i)]));
  }
  body->addLayout(third);
  // On a line of its own under the fields, so that a longer text (a larger text size,
  // another language) never squeezes it beside them.
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  add_ = dialogButton(form, QStringLiteral("bg-add"), q(t.bgAdd()));
  connect(add_, &QPushButton::clicked, this, [this] { add(); });
  actions->addWidget(add_);
  body->addLayout(actions);
  return form;
}

QWidget* BarcodeGeneratorScreen::buildPanel() {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("bg-settings-panel"));
  panel->setFrameShape(QFrame::StyledPanel);
  // Without a filled background the page beneath would show through the floating panel.
  panel->setAutoFillBackground(true);
  panel->setFixedWidth(kPanelWidth);
  auto* outer = new QVBoxLayout(panel);
  auto* top = new QHBoxLayout;
  top->addWidget(heading(panel, t.bgSettings()), 1);
  auto* close = new QToolButton(panel);
  close->setObjectName(QStringLiteral("bg-settings-close"));
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setToolTip(q(t.close()));
  connect(close, &QToolButton::clicked, panel, &QWidget::hide);
  top->addWidget(close);
  outer->addLayout(top);

  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* layout = new QVBoxLayout(inner);

  layout->addWidget(heading(inner, t.printer()));
  auto* printers = new QButtonGroup(inner);
  labelPrinter_ = new QRadioButton(q(t.bgLabelPrinter()), inner);
  labelPrinter_->setObjectName(QStringLiteral("bg-printer-label"));
  regularPrinter_ = new QRadioButton(q(t.bgRegularPrinter()), inner);
  regularPrinter_->setObjectName(QStringLiteral("bg-printer-regular"));
  printers->addButton(labelPrinter_);
  printers->addButton(regularPrinter_);
  // The handlers in this panel use clicked, which setChecked() does not emit. refreshPanel() can
  // therefore set the choices without causing another save.
  connect(labelPrinter_, &QRadioButton::clicked, this, [this] {
    model_.chooseLabelPrinter();
    settingsChanged();
  });
  connect(regularPrinter_, &QRadioButton::clicked, this, [this] {
    model_.chooseRegularPrinter();
    settingsChanged();
  });
  layout->addWidget(labelPrinter_);
  layout->addWidget(regularPrinter_);

  layout->addWidget(heading(inner, t.labelSize()));
  auto* sizes = new QButtonGroup(inner);
  // A button is made for every size once; refreshPanel() shows only those that suit the chosen
  // printer.
  for (const auto& id : stickerSizeIds()) {
    auto* choice = new QRadioButton(q(stickerSizeName(t, id)), inner);
    choice->setObjectName(QStringLiteral("bg-size-") + q(id));
    sizes->addButton(choice);
    connect(choice, &QRadioButton::clicked, this, [this, id] {
      model_.chooseLayout(id);
      settingsChanged();
    });
    layout->addWidget(choice);
    sizes_.emplace_back(id, choice);
  }

  ownSize_ = new QWidget(inner);
  auto* own = new QHBoxLayout(ownSize_);
  own->setContentsMargins(0, 0, 0, 0);
  auto sizeField = [&](const QString& key, const std::string& label, bool withHint) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(q(label), ownSize_));
    auto* edit = new QLineEdit(ownSize_);
    edit->setObjectName(key);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Either field sends both texts, since a size needs width and height together. The settings
    // are saved only when typeSize() returns true; otherwise the page is just refreshed.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (model_.typeSize(width_->text().toStdString(), height_->text().toStdString())) {
        settingsChanged();
      } else {
        refresh();
      }
    });
    box->addWidget(edit);
    if (withHint) {
      auto* hint = new QLabel(q(t.stickerSizeHint()), ownSize_);
      hint->setWordWrap(true);
      box->addWidget(hint);
    } else {
      box->addStretch();
    }
    own->addLayout(box);
    return edit;
  };
  width_ = sizeField(QStringLiteral("bg-width"), t.stickerWidth(), true);
  height_ = sizeField(QStringLiteral("bg-height"), t.stickerHeight(), false);
  layout->addWidget(ownSize_);

  startBox_ = new QWidget(inner);
  auto* startLayout = new QVBoxLayout(startBox_);
  startLayout->setContentsMargins(0, 0, 0, 0);
  startLayout->addWidget(new QLabel(q(t.startAtLabel()), startBox_));
  start_ = new QLineEdit(startBox_);
  start_->setObjectName(QStringLiteral("bg-start"));
  start_->setInputMethodHints(Qt::ImhDigitsOnly);
  // Typing here only updates the model; it neither saves nor refreshes by itself.
  connect(start_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.settings.startText = text.toStdString(); });
  startRange_ = new QLabel(startBox_);
  startLayout->addWidget(start_);
  startLayout->addWidget(startRange_);
  layout->addWidget(startBox_);

  layout->addWidget(heading(inner, t.barcodeSize()));
  auto* barsRow = new QWidget(inner);
  barsRow->setObjectName(QStringLiteral("bg-bars"));
  auto* bars = new QHBoxLayout(barsRow);
  bars->setContentsMargins(0, 0, 0, 0);
  auto* barGroup = new QButtonGroup(inner);
  // The order has to follow the numeric values of BarcodeSize, because refreshPanel() checks the
  // button whose index equals the chosen value.
  const std::pair<BarcodeSize::Value, std::string> barTexts[] = {
      {BarcodeSize::small, t.sizeSmall()},
      {BarcodeSize::medium, t.sizeMedium()},
      {BarcodeSize::large, t.sizeLarge()}};
  for (const auto& [value, text] : barTexts) {
    const BarcodeSize size(value);
    auto* button =
        dialogButton(barsRow, QStringLiteral("bg-bars-") + q(size.name()), q(text), "segment");
    button->setCheckable(true);
    barGroup->addButton(button);
    connect(button, &QPushButton::clicked, this, [this, size] {
      model_.chooseBarcode(size);
      settingsChanged();
    });
    bars->addWidget(button);
    bars_.push_back(button);
  }
  layout->addWidget(barsRow);

  layout->addWidget(heading(inner, t.bgFields()));
  for (const auto field : labelFields()) {
    // Made without a title: refreshPanel() sets it each time, as the wording depends on whether
    // there is a current firm.
    auto* box = new QCheckBox(inner);
    box->setObjectName(QStringLiteral("bg-field-") + q(labelFieldName(field)));
    connect(box, &QCheckBox::clicked, this, [this, field](bool on) {
      model_.toggleField(field, on);
      settingsChanged();
    });
    layout->addWidget(box);
    fieldBoxes_.emplace_back(field, box);
  }
  layout->addStretch();
  scroll->setWidget(inner);
  outer->addWidget(scroll, 1);
  return panel;
}

// Reads the stored settings off the UI thread. When reading fails, value() throws before apply()
// is reached, so the error is shown and the model keeps the settings it had.
void BarcodeGeneratorScreen::loadSettings() {
  auto store = container_.read(preferencesStoreProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store] { return readLabelSettings(*store); },
                        [this](BackgroundResult<StoredLabelSettings>& result) {
                          try {
                            model_.apply(result.value());
                          } catch (...) {
                            showError(this, std::current_exception());
                          }
                          refresh();
                        },
                        this);
}

void BarcodeGeneratorScreen::settingsChanged() {
  saveSettings();
  refresh();
}

// One save runs at a time; a change made meanwhile saves again when it ends, so the store
// ends on the latest settings.
void BarcodeGeneratorScreen::saveSettings() {
  if (saving_) {
    // Changes made during a save only set this flag. With change A being written while B and C
    // arrive, one more save follows, and it stores the state after C.
    saveAgain_ = true;
    return;
  }
  saving_ = true;
  // Cleared before the settings are copied, so that only a change made after this copy asks for
  // another save.
  saveAgain_ = false;
  auto store = container_.read(preferencesStoreProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [store, settings = model_.settings] { writeLabelSettings(*store, settings); },
          [this](BackgroundResult<void>& result) {
            // Reset before the result is looked at, so that a failed save does not block later
            // ones. A failed save is not repeated unless something changed meanwhile.
            saving_ = false;
            try {
              result.value();
            } catch (...) {
              showError(this, std::current_exception());
            }
            if (saveAgain_) saveSettings();
          },
          this);
}

// Several providers can report in one go; the first report queues a zero timer and the others
// return here, so the page is read and drawn once when control is back in the event loop.
void BarcodeGeneratorScreen::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before reading, so that a change reported during the work below queues a further
    // pass.
    refreshQueued_ = false;
    readProviders();
    refresh();
  });
}

// Copies what the page needs from the providers into the model and draws nothing itself; refresh()
// has to follow. Items that are still loading or have failed leave an empty product list.
void BarcodeGeneratorScreen::readProviders() {
  const auto items = container_.read(itemsProvider(""));
  if (const auto* list = items.valueOrNull()) {
    model_.products = *list;
  } else {
    model_.products.clear();
  }
  const auto rights = container_.read(rightsProvider);
  // Editing needs both: write access in general and the right to items.
  model_.canEdit = container_.read(canWriteProvider) && holds(rights, "items");
  const auto firmId = container_.read(currentFirmIdProvider);
  model_.hasFirm = firmId.has_value();
  const auto firms = container_.read(firmsProvider);
  const auto business = container_.read(businessProvider);
  const auto* firmList = firms.valueOrNull();
  const auto* row = business.valueOrNull();
  // A firm list or business row that is not there yet is passed as empty, so the label data can be
  // worked out before everything has loaded.
  model_.business = labelBusiness(firmList ? *firmList : std::vector<Firm>{}, firmId,
                                  row ? *row : std::optional<BusinessData>{});
  const auto settings = container_.read(productSettingsProvider);
  model_.mrpOn = settings.on("mrp");
  model_.mrpOnStickers = settings.on("mrp_on_stickers");
}

void BarcodeGeneratorScreen::refresh() {
  const auto& t = TextScope::of(this);
  // The tooltip holds the full summary and elideSummary() cuts its text from it, so it has to be
  // set first.
  summary_->setToolTip(q(model_.summary(t)));
  elideSummary();
  refreshForm();
  refreshPanel();
  refreshList();
  refreshPreview();
}

// Rebuilds the completer's list. Each entry carries the product's id under UserRole, which the
// activated handler reads back.
void BarcodeGeneratorScreen::offerProducts() {
  offered_->clear();
  for (const auto& p : model_.offered()) {
    auto* entry = new QStandardItem(q(p.item.name));
    entry->setData(q(p.item.id), Qt::UserRole);
    offered_->appendRow(entry);
  }
}

// Shows the model in the form. The fields go through showText(), so the one being typed in is left
// alone as long as it agrees with the model.
void BarcodeGeneratorScreen::refreshForm() {
  const auto& t = TextScope::of(this);
  showText(product_, model_.productText);
  showText(code_, model_.codeText);
  code_->setReadOnly(!model_.codeEditable());
  assign_->setVisible(model_.showsAssign());
  assign_->setEnabled(!model_.busy());
  showText(count_, model_.countText);
  const auto stock = model_.fromStock();
  // Without a stock figure the button is hidden and keeps its old text, which is replaced before
  // it shows again.
  fromStock_->setVisible(stock.has_value());
  if (stock) fromStock_->setText(q(t.bgFromStock(std::to_string(*stock))));
  noCode_->setVisible(model_.showsNoCode());
  showText(header_, model_.headerText);
  for (std::size_t i = 0; i < lines_.size(); ++i) showText(lines_[i], model_.lineTexts[i]);
  for (auto* pick : pickers_) pick->setEnabled(model_.pickerEnabled());
  add_->setEnabled(model_.ready());
}

void BarcodeGeneratorScreen::refreshPanel() {
  const auto& s = model_.settings;
  const bool label = model_.labelPrinter();
  labelPrinter_->setChecked(label);
  regularPrinter_->setChecked(!label);
  const auto offered = model_.layoutsOffered();
  for (const auto& [id, choice] : sizes_) {
    const bool shown =
        id == "custom" ? label : std::find(offered.begin(), offered.end(), id) != offered.end();
    choice->setVisible(shown);
    choice->setChecked(s.layout.id == id);
  }
  ownSize_->setVisible(s.layout.id == "custom");
  showText(width_, s.widthText);
  showText(height_, s.heightText);
  startBox_->setVisible(!label);
  showText(start_, s.startText);
  startRange_->setText(q(model_.startRange()));
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    // Sets every button and not just the chosen one, so the result does not depend on what was
    // checked before.
    bars_[i]->setChecked(static_cast<int>(i) == s.barcode.value());
  }
  const auto& t = TextScope::of(this);
  for (const auto& [field, box] : fieldBoxes_) {
    box->setText(q(labelFieldTitle(t, field, model_.hasFirm)));
    box->setChecked(s.fields.count(field) > 0);
  }
}

void BarcodeGeneratorScreen::refreshList() {
  const auto& t = TextScope::of(this);
  const auto& rows = model_.rows();
  empty_->setVisible(rows.empty());
  table_->setVisible(!rows.empty());
  labelRows_->setRows(rows);
  // The bottom bar disappears with the last row, so previewing or printing the list cannot be
  // started from it while the list is empty.
  bottom_->setVisible(!rows.empty());
  need_->setText(q(t.bgNeed(std::to_string(model_.total()))));
}

void BarcodeGeneratorScreen::refreshPreview() {
  const std::string key = model_.previewKey();
  // A refresh that leaves the key as it was costs no new layout, which matters as refresh() runs
  // on every keystroke.
  if (key == shownPreviewKey_) return;
  // Set before the job starts, as the answer is compared with it. If the key turns from "a" to "b"
  // while "a" is being laid out, the result of "a" finds "b" here and is dropped.
  shownPreviewKey_ = key;
  const Sticker sticker = model_.previewSticker(TextScope::of(this));
  const StickerLayout layout = model_.previewLayout();
  const BarcodeSize size = model_.settings.barcode;
  // Laid out off the UI thread while the person types; a result that a later change
  // overtook is dropped, and the shown label stays until the newest one is there.
  try {
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [sticker, layout, size] { return StickerPdf::build({sticker}, size, layout); },
            [this, key](BackgroundResult<QByteArray>& made) {
              if (key != shownPreviewKey_) return;
              showPreview(key, made);
            },
            this);
  } catch (...) {
    // If the job cannot even be started, the failure takes the same way as a failed result, so the
    // old label does not stay under the new key.
    auto failed = BackgroundResult<QByteArray>::failure(std::current_exception());
    showPreview(key, failed);
  }
}

// Replaces the shown label. When the PDF failed or the view cannot be made, a blank label of the
// same height takes its place and no message appears, since this can happen at any keystroke.
void BarcodeGeneratorScreen::showPreview(const std::string& key,
                                         BackgroundResult<QByteArray>& made) {
  // Deleting the old view also takes it out of the layout, and on the first call the pointer is
  // null. Both branches below set it again, so it does not stay dangling.
  delete labelPreview_;
  try {
    labelPreview_ = preview_(
        q(key), [pdf = made.value()] { return pdf; }, previewCard_);
  } catch (...) {
    labelPreview_ = new QLabel(previewCard_);
  }
  labelPreview_->setFixedHeight(kPreviewHeight);
  previewHolder_->addWidget(labelPreview_);
}

// Gives the chosen product a barcode in the database. startAssign() returns its id, or nothing
// when there is nothing to do, and the work ends in finishAssign() or failAssign().
void BarcodeGeneratorScreen::assign() {
  const auto id = model_.startAssign();
  if (!id) return;
  // Shows the started state at once; the assign button is disabled while the model is busy.
  refresh();
  try {
    auto repository = container_.read(repositoryProvider);
    auto queries = container_.read(queriesProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, queries, id = *id] {
              // The barcode is made in the database, so the item is read back afterwards to learn
              // it. If the item is no longer in the list, fresh stays empty and finishAssign() is
              // given that.
              repository->makeBarcodes({id});
              std::optional<ItemStock> fresh;
              for (auto& p : queries->items().now()) {
                if (p.item.id == id) fresh = std::move(p);
              }
              return fresh;
            },
            [this](BackgroundResult<std::optional<ItemStock>>& result) {
              try {
                model_.finishAssign(result.value());
              } catch (...) {
                model_.failAssign();
                showError(this, std::current_exception());
              }
              refresh();
            },
            this);
  } catch (...) {
    // The job was not started, so its callback will not come to end the assignment; it has to be
    // ended here.
    model_.failAssign();
    showError(this, std::current_exception());
    refresh();
  }
}

// Puts the label on the list. When the product still needs its barcode stored, that is written
// first and the row is added only after the write succeeded; otherwise it is added straight away.
void BarcodeGeneratorScreen::add() {
  const auto row = model_.startAdd();
  if (!row) return;
  if (!model_.needsBarcode(*row)) {
    model_.finishAdd(*row);
    refresh();
    // Back to the product field, so the next label can be typed without the mouse.
    product_->setFocus();
    return;
  }
  refresh();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, id = row->itemStock.item.id, code = row->code] {
              Payload changes = Payload::object();
              // Only the barcode is passed as a change; no other field of the item goes along.
              changes["barcode"] = code;
              repository->updateItem(id, changes);
            },
            [this, added = *row](BackgroundResult<void>& result) {
              try {
                result.value();
                model_.finishAdd(added);
                product_->setFocus();
              } catch (...) {
                model_.failAdd();
                showError(this, std::current_exception());
              }
              refresh();
            },
            this);
  } catch (...) {
    // As in assign(), a job that was not started has no callback, so the started add is ended
    // here.
    model_.failAdd();
    showError(this, std::current_exception());
    refresh();
  }
}

// The builder carries copies of the stickers, size, layout and start position. It can run later
// and on another thread, and edits made in the meantime do not reach it.
PdfBuilder BarcodeGeneratorScreen::listPdf() const {
  return [stickers = model_.stickers(), size = model_.settings.barcode,
          layout = model_.settings.layout, start = model_.start()] {
    return StickerPdf::build(stickers, size, layout, std::nullopt, start);
  };
}

// The same copies as in listPdf(), but it yields the document that the print function expects and
// not finished PDF bytes.
DocumentBuilder BarcodeGeneratorScreen::listDocument() const {
  return [stickers = model_.stickers(), size = model_.settings.barcode,
          layout = model_.settings.layout, start = model_.start()] {
    return StickerPdf::document(stickers, size, layout, std::nullopt, start);
  };
}

void BarcodeGeneratorScreen::showAll() {
  try {
    makeWhileBusy(*container_.read(backgroundRunnerProvider), this, listPdf(),
                  [this](BackgroundResult<QByteArray>& made) {
                    // The callback needs a try of its own, because it can run after the outer one
                    // has been left. It catches both a failed PDF and a view that openPreview()
                    // could not make.
                    try {
                      openPreview(made.value());
                    } catch (...) {
                      showError(this, std::current_exception());
                    }
                  });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void BarcodeGeneratorScreen::openPreview(const QByteArray& pdf) {
  const auto& t = TextScope::of(this);
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("bg-preview-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.bgPreview()));
  auto* layout = new QVBoxLayout(dialog);
  try {
    // The PDF is captured by value, because the view may ask for it after this method has
    // returned.
    auto* view = preview_(
        QStringLiteral("bg-all"), [pdf] { return pdf; }, dialog);
    view->setFixedSize(520, 520);
    layout->addWidget(view);
  } catch (...) {
    // The dialog has not been opened, so closing will not delete it; it is removed by hand and the
    // error goes on to showAll().
    dialog->deleteLater();
    throw;
  }
  auto* close = dialogButton(dialog, QStringLiteral("bg-preview-close"), q(t.close()), "text");
  connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  dialog->open();
}

// Prints the list through print_ with the chosen layout. The callback can come after the page has
// been closed, so it checks the QPointer before touching anything. The rows are cleared only when
// printed is true; after an error or a print that did not happen they stay for another try.
void BarcodeGeneratorScreen::generate() {
  QPointer<BarcodeGeneratorScreen> page = this;
  try {
    print_(model_.settings.layout, listDocument(), [page](bool printed, std::exception_ptr error) {
      if (!page) return;
      if (error) showError(page, error);
      if (printed) {
        page->model_.clearRows();
        page->refresh();
      }
    });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

// One line, cut with an ellipsis when the bar is narrow; the tooltip keeps it whole.
void BarcodeGeneratorScreen::elideSummary() {
  const QString full = summary_->toolTip();
  summary_->setText(
      summary_->fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, summary_->width())));
}

void BarcodeGeneratorScreen::placePanel() {
  // Along the right edge in full height: on a page 1000 pixels wide the panel starts at 1000 - 360
  // = 640.
  panel_->setGeometry(width() - kPanelWidth, 0, kPanelWidth, height());
  // Lifts the panel above its sibling widgets, which would otherwise be able to cover it.
  panel_->raise();
}

void BarcodeGeneratorScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Takes the width from the event: 820 puts the cards side by side, 819 puts them one above the
  // other.
  const bool side = event->size().width() >= kSideBySide;
  cards_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (side) {
    previewCard_->setFixedWidth(kPreviewWidth);
  } else {
    // setFixedWidth() had set both the minimum and the maximum, so both are released; otherwise
    // the stacked card would stay 260 pixels wide.
    previewCard_->setMinimumWidth(0);
    previewCard_->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  placePanel();
  // The summary gets its new width only when the layout has run, so the text is cut in the next
  // turn of the event loop.
  QTimer::singleShot(0, this, [this] { elideSummary(); });
}

}  // namespace morvane
