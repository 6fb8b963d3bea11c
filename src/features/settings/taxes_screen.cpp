// The page's parts are made once, with the page, and every redraw sets them in place from
// the stored values: a switch or a segment always shows what is stored (a click starts the
// write and the part shows the new value once the row or list that it changed comes back),
// while the widget the person is on, and its focus, stay through any live change. The
// rows of the rate lists are kept by id; one that goes is retired, as a redraw may start
// inside a click on one of its buttons.
#include "features/settings/taxes_screen.h"

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "data/repositories/billing_repository.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/indian_states.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/spinner.h"
#include "domain/tax/tds_tcs.h"
#include "features/settings/live_list.h"
#include "features/settings/settings_write.h"
#include "features/settings/tax_dialogs.h"
#include "features/settings/taxes_screen_tile.h"
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* label(QWidget* parent, const std::string& text, const char* key = nullptr,
              const char* style = nullptr) {
  auto* l = new QLabel(q(text), parent);
  l->setWordWrap(true);
  if (key) l->setObjectName(QLatin1String(key));
  if (style) l->setProperty("textStyle", QLatin1String(style));
  return l;
}

QFrame* line(QWidget* parent, QFrame::Shape shape) {
  auto* f = new QFrame(parent);
  f->setFrameShape(shape);
  f->setFrameShadow(QFrame::Plain);
  return f;
}

// A switch with its subtitle under it, both added to column.
QCheckBox* switchRow(QVBoxLayout* column, QWidget* parent, const char* key, QLabel** subtitle) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(key));
  column->addWidget(box);
  *subtitle = label(parent, std::string(), nullptr, "bodySmall");
  column->addWidget(*subtitle);
  return box;
}

QToolButton* textButton(QWidget* parent, const char* key) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(key));
  return b;
}

// Takes every item out of a column, leaving its widgets alive for another column.
void takeAll(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) delete item;
}

// Gives a copy, so a click handler can go on using the item while a refresh replaces the list;
// none when the id is no longer in it.
template <class T>
std::optional<T> byId(const std::vector<T>& list, const std::string& id) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const T& item) { return item.id == id; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

template <class T>
std::vector<std::string> idsOf(const std::vector<T>& list) {
  std::vector<std::string> ids;
  ids.reserve(list.size());
  for (const T& item : list) ids.push_back(item.id);
  return ids;
}

QScrollArea* scrolling(QWidget* parent, QVBoxLayout** column, const char* key) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QLatin1String(key));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  *column = new QVBoxLayout(inner);
  (*column)->setSpacing(12);
  // Called after the layout exists: Qt needs the inner widget's layout in place before setWidget,
  // or the content stays invisible.
  scroll->setWidget(inner);
  return scroll;
}

}  // namespace

// Pointers to the widgets that refresh redraws, and the lists they were drawn from. The raw
// pointers own nothing: Qt's parent widgets delete their children. The build methods fill them
// once in the constructor, before the first refresh, and the show methods then use them without
// null checks.
struct TaxesScreen::Parts {
  struct Gst {
    QWidget* section = nullptr;
    QLabel* heading = nullptr;
    QLabel* registration = nullptr;
    QRadioButton* segments[3] = {nullptr, nullptr, nullptr};
    QLabel* compositionHint = nullptr;
    QWidget* gstinRow = nullptr;
    QLabel* gstin = nullptr;
    QLabel* state = nullptr;
    QToolButton* change = nullptr;
    QCheckBox* hsn = nullptr;
    QLabel* hsnSubtitle = nullptr;
    QCheckBox* place = nullptr;
    QLabel* placeSubtitle = nullptr;
  };
  // One block per kind, first tds, then tcs. The kind serves three ends at once: key of the stored
  // switch, filter on the rate list, and the kind a new rate's dialog opens with.
  struct TdsTcsBlock {
    std::string kind;
    QCheckBox* box = nullptr;
    QLabel* hint = nullptr;
    QWidget* indented = nullptr;
    QLabel* none = nullptr;
    std::unique_ptr<KeptWidgets<TaxTile>> tiles;
    QToolButton* add = nullptr;
  };
  struct RateList {
    QWidget* section = nullptr;
    QLabel* heading = nullptr;
    QLabel* hint = nullptr;  // groups only
    QToolButton* add = nullptr;
    std::unique_ptr<KeptWidgets<TaxTile>> tiles;
  };

  Gst gst;
  QWidget* tdsTcs = nullptr;
  QLabel* tdsTcsHeading = nullptr;
  TdsTcsBlock blocks[2];
  QFrame* other = nullptr;
  QLabel* otherHeading = nullptr;
  QLabel* comingLater = nullptr;
  QToolButton* cess = nullptr;
  QToolButton* reverseCharge = nullptr;
  RateList rates;
  RateList groups;
  QFrame* narrowLines[2] = {nullptr, nullptr};
  // The column count the sections are laid out for; 0 matches neither 1 nor 3, so the first call
  // of place does its work.
  int placedColumns = 0;
  // The lists as last drawn; a click on a row looks its item up here by id.
  std::vector<TaxComponent> rateList;
  std::vector<TaxRate> groupList;
  std::vector<TdsTcsRate> tdsTcsList;
};

// Works in a fixed order: pages and columns, then the sections, then the listeners, then a first
// refresh. The sections start as children of the page and get into a column only through place,
// which refresh calls.
TaxesScreen::TaxesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), parts_(std::make_unique<Parts>()) {
  setObjectName(QStringLiteral("TaxesScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);
  auto* waiting = new QWidget(stack_);
  auto* waitingLayout = new QVBoxLayout(waiting);
  auto* spinner = new Spinner(waiting);
  spinner->setObjectName(QStringLiteral("spinner"));
  waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  // Page 0 of the stack is the spinner, and the content added below is page 1. The refresh method
  // picks them by these numbers, so the order of the two addWidget calls matters.
  stack_->addWidget(waiting);

  auto* content = new QWidget(stack_);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  title_ = label(content, std::string(), "tgTitle", "titleLarge");
  contentColumn->addWidget(title_);
  modes_ = new QStackedWidget(content);
  contentColumn->addWidget(modes_, 1);
  wide_ = new QWidget(modes_);
  auto* row = new QHBoxLayout(wide_);
  row->setContentsMargins(0, 0, 0, 0);
  const char* keys[3] = {"taxColumn1", "taxColumn2", "taxColumn3"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) row->addWidget(line(wide_, QFrame::VLine));
    row->addWidget(scrolling(wide_, &wideColumns_[i], keys[i]), 1);
  }
  narrow_ = scrolling(modes_, &narrowColumn_, "taxColumn");
  for (auto*& divider : parts_->narrowLines) {
    divider = line(narrowColumn_->parentWidget(), QFrame::HLine);
    divider->hide();
  }
  modes_->addWidget(wide_);
  modes_->addWidget(narrow_);
  stack_->addWidget(content);

  buildGst();
  buildTdsTcs();
  buildOther();
  buildRates();
  buildGroups();

  // Each source leads to the same full redraw, as one section can depend on several: rights decide
  // what is enabled, and a rate's label also appears in the group tiles.
  businessWatch_ = container_.listen(businessProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  ratesWatch_ = container_.listen(taxComponentsProvider, [this] { refresh(); });
  groupsWatch_ = container_.listen(taxRatesProvider, [this] { refresh(); });
  tdsWatch_ = container_.listen(tdsTcsRatesProvider, [this] { refresh(); });
  refresh();
}

// Defined here, where Parts is a complete type, as deleting it through its unique_ptr requires.
TaxesScreen::~TaxesScreen() = default;

AppLocalizations TaxesScreen::texts() const { return TextScope::ofOrEnglish(this); }

// Reads the rights, the business row and the lists from the container again and sets the whole
// page from them. It can also run from within a click: the handlers listen to clicked, which
// setChecked does not emit, so redrawing a box or segment starts no write.
void TaxesScreen::refresh() {
  bool mayChange = false;
  // Rights that can't be read count as none, which leaves the page visible but unchangeable.
  try {
    const auto rights = container_.read(rightsProvider);
    mayChange = std::find(rights.begin(), rights.end(), "settings") != rights.end();
  } catch (...) {
  }
  model_.setMayChange(mayChange);
  std::optional<BusinessData> row;
  try {
    const auto business = container_.read(businessProvider);
    // Two layers can be empty: there may be no value, or a value that holds no row. Both leave row
    // as none, as does a failed read, and the spinner shows.
    if (const auto* value = business.valueOrNull(); value && *value) row = **value;
  } catch (...) {
  }
  model_.setBusiness(row);
  columns_ = TaxesPageModel::columns(width());
  // Done before the loaded check, so the sections already sit in their columns when the first row
  // arrives.
  place();
  if (!model_.loaded()) {
    stack_->setCurrentIndex(0);
    return;
  }
  stack_->setCurrentIndex(1);
  const auto t = texts();
  title_->setText(q(t.tgTitle()));
  showGst(t);
  showTdsTcs(t);
  showOther(t);
  // Must run before showGroups: it refills rateList, from which the group tiles take the labels of
  // their parts. The other way round they would show the rates of the draw before, and no part
  // labels on the first draw.
  showRates(t);
  showGroups(t);
}

// Moves the same section widgets between the wide and the narrow page instead of keeping two sets,
// so what they hold lasts over a change of layout. When the column count is unchanged it returns
// at once, so an ordinary refresh moves nothing.
void TaxesScreen::place() {
  Parts& p = *parts_;
  if (p.placedColumns == columns_) return;
  p.placedColumns = columns_;
  modes_->setCurrentWidget(columns_ == 3 ? wide_ : narrow_);
  // Both layouts are emptied first. Only the layout items are deleted, not the widgets; the
  // stretch at the end of a column goes too, so stretches don't pile up.
  for (auto* column : wideColumns_) takeAll(column);
  takeAll(narrowColumn_);
  const auto put = [](QVBoxLayout* column, QWidget* w) {
    column->addWidget(w);
    // Changing the parent hides a widget, and the dividers were hidden outright, so each one is
    // shown once it is in its column.
    w->show();
  };
  if (columns_ == 3) {
    for (QFrame* divider : p.narrowLines) divider->hide();
    const std::pair<QWidget*, int> places[] = {{p.gst.section, 0},
                                               {p.tdsTcs, 0},
                                               {p.other, 0},
                                               {p.rates.section, 1},
                                               {p.groups.section, 2}};
    for (const auto& [w, i] : places) put(wideColumns_[i], w);
    for (auto* column : wideColumns_) column->addStretch(1);
    return;
  }
  // One column has another order than three: the card of other taxes goes last, below the groups,
  // and a line stands before the rates and before the groups.
  for (QWidget* w : {p.gst.section, p.tdsTcs, static_cast<QWidget*>(p.narrowLines[0]),
                     p.rates.section, static_cast<QWidget*>(p.narrowLines[1]), p.groups.section,
                     static_cast<QWidget*>(p.other)}) {
    put(narrowColumn_, w);
  }
  narrowColumn_->addStretch(1);
}

// Clicks are connected when a tile is made, and the tile outlives redraws, so they carry only the
// id. The edit or flip method then looks the item up in the last drawn list and acts on its
// present state, not on the state from when the tile was made.
std::vector<TaxTile*> TaxesScreen::keptTiles(KeptWidgets<TaxTile>& kept,
                                             const std::vector<std::string>& ids,
                                             const char* editKey, bool boldTitle, OnItem edit,
                                             OnItem flip) {
  return kept.show(ids, [&](const std::string& id) {
    auto* tile = new TaxTile(editKey, boldTitle, this);
    connect(tile->edit(), &QToolButton::clicked, this, [this, edit, id] { (this->*edit)(id); });
    connect(tile->onOff(), &QToolButton::clicked, this, [this, flip, id] { (this->*flip)(id); });
    return tile;
  });
}

void TaxesScreen::buildGst() {
  Parts::Gst& g = parts_->gst;
  auto* section = new QWidget(this);
  g.section = section;
  section->setObjectName(QStringLiteral("GstSettings"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  g.heading = label(section, std::string(), "tgGstSettings", "titleMedium");
  g.registration = label(section, std::string(), "tgRegistration", "titleSmall");
  column->addWidget(g.heading);
  column->addWidget(g.registration);

  auto* segments = new QHBoxLayout();
  auto* group = new QButtonGroup(section);
  // These modes, the object names below and the table in showGst must keep one order: a segment is
  // found by position, and a mismatch would write another mode than its text says.
  const char* modes[] = {"none", "regular", "composition"};
  const char* keys[] = {"tgNotRegistered", "tgRegular", "tgComposition"};
  for (int i = 0; i < 3; ++i) {
    auto* segment = new QRadioButton(section);
    segment->setObjectName(QLatin1String(keys[i]));
    group->addButton(segment);
    const std::string mode = modes[i];
    connect(segment, &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
    segments->addWidget(segment);
    g.segments[i] = segment;
  }
  segments->addStretch(1);
  column->addLayout(segments);
  g.compositionHint = label(section, std::string(), "tgCompositionHint", "bodySmall");
  column->addWidget(g.compositionHint);

  g.gstinRow = new QWidget(section);
  auto* gstinRow = new QHBoxLayout(g.gstinRow);
  gstinRow->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout();
  g.gstin = label(g.gstinRow, std::string(), "gstinRow");
  g.state = label(g.gstinRow, std::string(), "stateRow");
  texts->addWidget(g.gstin);
  texts->addWidget(g.state);
  gstinRow->addLayout(texts, 1);
  g.change = textButton(g.gstinRow, "change");
  // Sends GSTIN and state without a mode, so the kind of registration stays. Cancelling needs
  // nothing done, as the button, unlike a segment, shows no choice that would have to go back.
  connect(g.change, &QToolButton::clicked, this, [this] {
    askGstin(
        [this](const GstinChoice& choice) {
          const Payload changes = TaxesPageModel::gstinChange(choice);
          tryWrite([changes](BillingRepository& r) { r.updateBusiness(changes); });
        },
        [] {});
  });
  gstinRow->addWidget(g.change);
  column->addWidget(g.gstinRow);

  g.hsn = switchRow(column, section, "tgHsn", &g.hsnSubtitle);
  connect(g.hsn, &QCheckBox::clicked, this, [this](bool on) {
    // The click has already flipped the box, so refresh first sets it back to the stored value,
    // while the argument keeps what was asked for. The box changes once the written row comes
    // back, and stays as it was if the write fails.
    refresh();
    tryWrite([on](BillingRepository& r) { r.saveTaxSwitch("hsn", on); });
  });
  g.place = switchRow(column, section, "tgPlaceOfSupply", &g.placeSubtitle);
  connect(g.place, &QCheckBox::clicked, this, [this](bool on) {
    refresh();
    tryWrite([on](BillingRepository& r) { r.saveTaxSwitch("place_of_supply", on); });
  });
}

void TaxesScreen::showGst(const AppLocalizations& t) {
  Parts::Gst& g = parts_->gst;
  g.heading->setText(q(t.tgGstSettings()));
  g.registration->setText(q(t.tgRegistration()));
  const std::pair<const char*, std::string> modes[] = {{"none", t.tgNotRegistered()},
                                                       {"regular", t.tgRegular()},
                                                       {"composition", t.tgComposition()}};
  for (int i = 0; i < 3; ++i) {
    g.segments[i]->setText(q(modes[i].second));
    // Checking the stored one unchecks the others of the group.
    if (model_.mode() == modes[i].first) g.segments[i]->setChecked(true);
    g.segments[i]->setEnabled(model_.mayChange());
  }
  g.compositionHint->setText(q(t.tgCompositionHint()));
  g.compositionHint->setVisible(model_.showsCompositionHint());
  g.gstinRow->setVisible(model_.showsGstinRow());
  // The GSTIN is dereferenced only under showsGstinRow, which is true only when there is one. The
  // state has no such guarantee and is passed on as none when missing.
  if (model_.showsGstinRow()) {
    g.gstin->setText(q(t.gstin() + ": " + *model_.gstin()));
    const QString state = stateName(
        t, model_.stateCode() ? std::optional<QString>(q(*model_.stateCode())) : std::nullopt);
    g.state->setText(q(t.ifState() + ": ") + state);
  }
  g.change->setText(q(t.change()));
  g.change->setVisible(model_.mayChange());

  g.hsn->setText(q(t.tgHsn()));
  // Under regular GST hsnOn ignores the stored value, so a stored off comes back into sight when
  // the mode becomes composition or none.
  g.hsn->setChecked(model_.hsnOn());
  g.hsn->setEnabled(model_.hsnChangeable());
  g.hsn->setIcon(model_.hsnLocked() ? style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                    : QIcon());
  g.hsnSubtitle->setText(q(t.tgHsnLocked()));
  g.hsnSubtitle->setVisible(model_.hsnLocked());
  g.place->setText(q(t.tgPlaceOfSupply()));
  g.place->setChecked(model_.placeOfSupplyOn());
  g.place->setEnabled(model_.placeOfSupplyChangeable());
  g.placeSubtitle->setText(q(t.tgPlaceOfSupplyHint()));
}

// Builds both blocks in one loop: switch, hint, then an indented part with the empty-list text,
// the tiles and the add button. The indented part is a single widget, so that showTdsTcs can hide
// all of it when the switch is off.
void TaxesScreen::buildTdsTcs() {
  Parts& p = *parts_;
  auto* section = new QWidget(this);
  p.tdsTcs = section;
  section->setObjectName(QStringLiteral("TdsTcsSettings"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  p.tdsTcsHeading = label(section, std::string(), "ttTitle", "titleMedium");
  column->addWidget(p.tdsTcsHeading);
  column->addWidget(line(section, QFrame::HLine));
  struct Keys {
    const char* kind;
    const char* switchKey;
    const char* noneKey;
    const char* addKey;
  };
  const Keys keys[] = {{"tds", "ttTds", "ttNoTdsRates", "ttAddTdsRate"},
                       {"tcs", "ttTcs", "ttNoTcsRates", "ttAddTcsRate"}};
  for (int i = 0; i < 2; ++i) {
    Parts::TdsTcsBlock& block = p.blocks[i];
    block.kind = keys[i].kind;
    const std::string kind = block.kind;
    block.box = switchRow(column, section, keys[i].switchKey, &block.hint);
    connect(block.box, &QCheckBox::clicked, this, [this, kind](bool on) {
      refresh();
      tryWrite([kind, on](BillingRepository& r) { r.saveTaxSwitch(kind, on); });
    });
    block.indented = new QWidget(section);
    block.indented->setObjectName(QString::fromLatin1(keys[i].kind) + QStringLiteral("Rates"));
    auto* list = new QVBoxLayout(block.indented);
    list->setContentsMargins(24, 0, 0, 0);
    block.none = label(block.indented, std::string(), keys[i].noneKey, "bodySmall");
    list->addWidget(block.none);
    auto* tiles = new QWidget(block.indented);
    auto* tileColumn = new QVBoxLayout(tiles);
    tileColumn->setContentsMargins(0, 0, 0, 0);
    block.tiles = std::make_unique<KeptWidgets<TaxTile>>(tileColumn);
    list->addWidget(tiles);
    block.add = textButton(block.indented, keys[i].addKey);
    block.add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    block.add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(block.add, &QToolButton::clicked, this, [this, kind] {
      showTdsTcsRateDialog(this, container_, kind, [](std::optional<std::string>) {});
    });
    list->addWidget(block.add, 0, Qt::AlignLeft);
    column->addWidget(block.indented);
  }
}

void TaxesScreen::showTdsTcs(const AppLocalizations& t) {
  Parts& p = *parts_;
  p.tdsTcsHeading->setText(q(t.ttTitle()));
  p.tdsTcsList = liveListOf(container_, tdsTcsRatesProvider);
  struct Texts {
    std::string title, hint, none, add;
    bool on;
  };
  const Texts texts[] = {
      {t.ttTds(), t.ttTdsHint(), t.ttNoTdsRates(), t.ttAddTdsRate(), model_.tdsOn()},
      {t.ttTcs(), t.ttTcsHint(), t.ttNoTcsRates(), t.ttAddTcsRate(), model_.tcsOn()},
  };
  for (int i = 0; i < 2; ++i) {
    Parts::TdsTcsBlock& block = p.blocks[i];
    block.box->setText(q(texts[i].title));
    block.box->setChecked(texts[i].on);
    block.box->setEnabled(model_.mayChange());
    block.hint->setText(q(texts[i].hint));
    // A switch that is off hides its rates but leaves them stored; their tiles are still brought
    // up to date below.
    block.indented->setVisible(texts[i].on);
    std::vector<TdsTcsRate> ofKind;
    std::copy_if(p.tdsTcsList.begin(), p.tdsTcsList.end(), std::back_inserter(ofKind),
                 [&](const TdsTcsRate& r) { return r.kind == block.kind; });
    block.none->setText(q(texts[i].none));
    block.none->setVisible(ofKind.empty());
    // The ids go in by the order of ofKind, and the loop relies on getting the tiles back in that
    // order. It sets each tile again, new or kept, since a kept one still shows the values of the
    // last draw.
    const auto tiles = keptTiles(*block.tiles, idsOf(ofKind), "ttEditRate", false,
                                 &TaxesScreen::editTdsTcs, &TaxesScreen::switchTdsTcs);
    for (std::size_t at = 0; at < ofKind.size(); ++at) {
      const TdsTcsRate& rate = ofKind[at];
      tiles[at]->setItem(
          t, t.ttEditRate(),
          {rate.name, rate.isActive ? std::string() : t.tgOff(),
           TdsTcs::percentLabel(rate.rateMilliPct), rate.isActive, model_.mayChange()});
    }
    block.add->setText(q(texts[i].add));
    block.add->setVisible(model_.mayChange());
  }
}

void TaxesScreen::editTdsTcs(const std::string& id) {
  const auto rate = byId(parts_->tdsTcsList, id);
  if (!rate) return;
  showTdsTcsRateDialog(
      this, container_, rate->kind, [](std::optional<std::string>) {}, *rate);
}

void TaxesScreen::switchTdsTcs(const std::string& id) {
  const auto rate = byId(parts_->tdsTcsList, id);
  if (!rate) return;
  // The whole rate is sent: kind, rate and name as last drawn, with only the flag turned. The
  // lambda holds its own copy, as it may run in the background after this method has returned.
  tryWrite([rate = *rate](BillingRepository& r) {
    r.saveTdsTcsRate(rate.id, !rate.isActive, rate.kind, rate.rateMilliPct, rate.name);
  });
}

void TaxesScreen::buildOther() {
  Parts& p = *parts_;
  auto* card = new QFrame(this);
  p.other = card;
  card->setObjectName(QStringLiteral("tgOtherTaxes"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(card);
  auto* heading = new QHBoxLayout();
  p.otherHeading = label(card, std::string(), nullptr, "titleSmall");
  heading->addWidget(p.otherHeading, 1);
  p.comingLater = label(card, std::string(), "tgComingLater", "labelSmall");
  p.comingLater->setWordWrap(false);
  p.comingLater->setFrameShape(QFrame::StyledPanel);
  heading->addWidget(p.comingLater);
  column->addLayout(heading);
  // Runs over the addresses of the two fields, so each new button lands in Parts, where showOther
  // finds it; comparing the address picks the object name.
  for (auto* row : {&p.cess, &p.reverseCharge}) {
    *row = textButton(card, row == &p.cess ? "tgCess" : "tgReverseCharge");
    (*row)->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    (*row)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    (*row)->setAutoRaise(true);
    (*row)->setEnabled(false);
    column->addWidget(*row, 0, Qt::AlignLeft);
  }
}

void TaxesScreen::showOther(const AppLocalizations& t) {
  Parts& p = *parts_;
  p.otherHeading->setText(q(t.tgOtherTaxes()));
  p.comingLater->setText(q(t.tgComingLater()));
  p.cess->setText(q(t.tgCess()));
  p.reverseCharge->setText(q(t.tgReverseCharge()));
}

namespace {

// A list section: its heading (with a hint under it for groups), the add button and the
// column its tiles are kept in.
void buildList(QWidget* section, const char* headingKey, const char* hintKey, const char* addKey,
               QLabel** heading, QLabel** hint, QToolButton** add,
               std::unique_ptr<KeptWidgets<TaxTile>>* tiles) {
  // Shared by rates and groups. For the rates hintKey is null; hint is then left untouched and the
  // field stays null, so only showGroups may use it.
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  auto* headingRow = new QHBoxLayout();
  auto* titles = new QVBoxLayout();
  *heading = label(section, std::string(), headingKey, "titleMedium");
  titles->addWidget(*heading);
  if (hintKey) {
    *hint = label(section, std::string(), hintKey, "bodySmall");
    titles->addWidget(*hint);
  }
  headingRow->addLayout(titles, 1);
  *add = textButton(section, addKey);
  headingRow->addWidget(*add);
  column->addLayout(headingRow);
  column->addWidget(line(section, QFrame::HLine));
  auto* list = new QWidget(section);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  *tiles = std::make_unique<KeptWidgets<TaxTile>>(listColumn);
  column->addWidget(list);
}

}  // namespace

void TaxesScreen::buildRates() {
  Parts::RateList& l = parts_->rates;
  l.section = new QWidget(this);
  l.section->setObjectName(QStringLiteral("taxRates"));
  buildList(l.section, "tgTaxRates", nullptr, "tgAddRate", &l.heading, &l.hint, &l.add, &l.tiles);
  connect(l.add, &QToolButton::clicked, this, [this] {
    auto* dialog = new RateDialog(this);
    // The open call below does not block, so the dialog can't live on the stack; it deletes itself
    // on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RateDialog::closedWith, this, [this](std::optional<RateResult> result) {
      if (!result) return;
      tryWrite([result](BillingRepository& r) {
        r.addTaxComponent(result->kind, result->name, result->rateMilliPct);
      });
    });
    dialog->open();
  });
}

void TaxesScreen::showRates(const AppLocalizations& t) {
  Parts& p = *parts_;
  p.rates.heading->setText(q(t.tgTaxRates()));
  p.rates.add->setText(q(t.tgAddRate()));
  p.rates.add->setVisible(model_.mayChange());
  p.rateList = liveListOf(container_, taxComponentsProvider);
  const auto tiles = keptTiles(*p.rates.tiles, idsOf(p.rateList), "tgEditRate", false,
                               &TaxesScreen::editRate, &TaxesScreen::switchRate);
  for (std::size_t at = 0; at < p.rateList.size(); ++at) {
    const TaxComponent& rate = p.rateList[at];
    // The rate is already in thousandths of a percent, so 9000 is 9 %; a group's basis points need
    // a factor of ten first.
    tiles[at]->setItem(t, t.tgEditRate(),
                       {rate.label, TaxesPageModel::rateSubtitle(t, rate),
                        TaxGroups::percent(rate.rateMilliPct), rate.isActive, model_.mayChange()});
  }
}

void TaxesScreen::editRate(const std::string& id) {
  const auto rate = byId(parts_->rateList, id);
  if (!rate) return;
  auto* dialog = new RenameRateDialog(rate->label, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The answer is compared with the label the dialog started with, not with one that has changed
  // while it was open.
  connect(dialog, &RenameRateDialog::closedWith, this,
          [this, id, was = rate->label](std::optional<std::string> name) {
            const auto label = TaxesPageModel::renamedTo(was, name);
            if (!label) return;
            tryWrite([id, label](BillingRepository& r) {
              r.updateTaxComponent(id, label, std::nullopt);
            });
          });
  dialog->open();
}

void TaxesScreen::switchRate(const std::string& id) {
  const auto rate = byId(parts_->rateList, id);
  if (!rate) return;
  // Sends the wanted state, not a request to flip: a second click before the list comes back sends
  // the same value again.
  tryWrite([id, on = !rate->isActive](BillingRepository& r) {
    r.updateTaxComponent(id, std::nullopt, on);
  });
}

void TaxesScreen::buildGroups() {
  Parts::RateList& l = parts_->groups;
  l.section = new QWidget(this);
  l.section->setObjectName(QStringLiteral("taxGroups"));
  buildList(l.section, "tgTaxGroups", "tgTaxGroupsHint", "tgAddGroup", &l.heading, &l.hint, &l.add,
            &l.tiles);
  connect(l.add, &QToolButton::clicked, this, [this] { openGroup(std::nullopt); });
}

void TaxesScreen::showGroups(const AppLocalizations& t) {
  Parts& p = *parts_;
  p.groups.heading->setText(q(t.tgTaxGroups()));
  p.groups.hint->setText(q(t.tgTaxGroupsHint()));
  p.groups.add->setText(q(t.tgAddGroup()));
  p.groups.add->setVisible(model_.mayChange());
  p.groupList = liveListOf(container_, taxRatesProvider);
  const auto tiles = keptTiles(*p.groups.tiles, idsOf(p.groupList), "tgEditGroup", true,
                               &TaxesScreen::editGroup, &TaxesScreen::switchGroup);
  for (std::size_t at = 0; at < p.groupList.size(); ++at) {
    const TaxRate& group = p.groupList[at];
    // The percent text is left empty for a group; its rate, when above zero, appears in the
    // subtitle instead.
    tiles[at]->setItem(t, t.tgEditGroup(),
                       {group.label, TaxesPageModel::groupSubtitle(t, group, p.rateList),
                        std::string(), group.isActive, model_.mayChange()});
  }
}

void TaxesScreen::editGroup(const std::string& id) {
  if (const auto group = byId(parts_->groupList, id)) openGroup(group);
}

void TaxesScreen::switchGroup(const std::string& id) {
  const auto group = byId(parts_->groupList, id);
  if (!group) return;
  // Only the on/off flag carries a value; name, parts and supply kind are passed as none.
  tryWrite([id, on = !group->isActive](BillingRepository& r) {
    r.updateTaxGroup(id, std::nullopt, std::nullopt, on, std::nullopt);
  });
}

// Serves both adding, with no group, and editing. The rates are read afresh and not taken from
// rateList, so the form gets the list as it is on opening.
void TaxesScreen::openGroup(const std::optional<TaxRate>& group) {
  const auto rates = liveListOf(container_, taxComponentsProvider);
  std::vector<std::string> partIds;
  if (group) {
    // Parts without a tax rate are dropped: with parts a and b and only b in the rate list, the
    // form starts with b. A later save sends the parts from the form's result, not the list stored
    // in the group.
    for (const auto& id : TaxesPageModel::partIdsOf(*group)) {
      if (std::any_of(rates.begin(), rates.end(),
                      [&](const TaxComponent& r) { return r.id == id; }))
        partIds.push_back(id);
    }
  }
  auto* dialog = new GroupDialog(GroupForm(texts(), rates, group, partIds), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const std::optional<std::string> id =
      group ? std::optional<std::string>(group->id) : std::nullopt;
  connect(dialog, &GroupDialog::closedWith, this,
          [this, dialog, id](std::optional<GroupResult> result) {
            if (!result) return;
            // Read now, while the dialog still exists, and passed on as a plain number: a refusal
            // arrives later and may need the rate for its text.
            const std::int64_t rateBp = dialog->form().rateBp();
            tryWrite(
                [id, result](BillingRepository& r) {
                  if (!id) {
                    r.addTaxGroup(result->name, result->partIds, result->supplyKind);
                    return;
                  }
                  // The on/off flag is passed as none, as the result is not asked for one. The
                  // last argument is true when the result has no supply kind; a none in the place
                  // before it can't say so by itself, since switchGroup passes none there too.
                  r.updateTaxGroup(*id, result->name, result->partIds, std::nullopt,
                                   result->supplyKind, !result->supplyKind.has_value());
                },
                rateBp);
          });
  dialog->open();
}

// The click has already moved the mark, but the step is decided against the stored mode. Going
// from none to regular writes at once when GSTIN and state are both stored; with the state
// missing, the dialog opens first.
void TaxesScreen::chooseMode(const std::string& mode) {
  const auto step = model_.chooseMode(mode);
  using Action = TaxesPageModel::RegistrationStep::Action;
  // The segments show the stored mode until the changed row comes back.
  QTimer::singleShot(0, this, [this] { refresh(); });
  if (step.action == Action::nothing) return;
  if (step.action == Action::write) {
    const Payload changes = step.changes;
    tryWrite([changes](BillingRepository& r) { r.updateBusiness(changes); });
    return;
  }
  askGstin(
      [this, mode](const GstinChoice& choice) {
        const Payload changes = *TaxesPageModel::registrationWith(mode, choice);
        tryWrite([changes](BillingRepository& r) { r.updateBusiness(changes); });
      },
      [this] { refresh(); });
}

// Hands the stored GSTIN and state to the dialog's form and, when it closes, calls done with the
// answer or cancelled without one. The handler holds copies of both functions, as the parameters
// are gone by then.
void TaxesScreen::askGstin(std::function<void(const GstinChoice&)> done,
                           std::function<void()> cancelled) {
  auto* dialog = new GstinDialog(GstinForm(model_.gstin(), model_.stateCode()), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &GstinDialog::closedWith, this,
          [done, cancelled](std::optional<GstinChoice> choice) {
            if (choice) {
              done(*choice);
            } else {
              cancelled();
            }
          });
  dialog->open();
}

// The page's writes go through here, apart from ensureParts: take the repository, run the write on
// it in the background, and come back with the failure, if any. Success shows nothing here; the
// changed row or list redraws the page through its listener. The write may run after the caller
// has returned, so its lambda must hold copies and touch no widget.
void TaxesScreen::tryWrite(std::function<void(BillingRepository&)> write,
                           std::int64_t savingRateBp) {
  // The page can be deleted while the write is under way; this pointer then turns null, while the
  // write still has the repository it captured.
  QPointer<TaxesScreen> alive(this);
  try {
    auto repository = container_.read(repositoryProvider);
    // Bound to no receiver: a failure after the page has gone is dropped, not logged.
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, write] { write(*repository); },
                          [alive, savingRateBp](BackgroundResult<void>& result) {
                            const auto error = result.error();
                            if (!error || !alive) return;
                            const auto message =
                                TaxesPageModel::refusalMessage(alive->texts(), error, savingRateBp);
                            if (message) {
                              showMessage(alive, q(*message));
                            } else {
                              showError(alive, error);
                            }
                          });
  } catch (...) {
    // Reached when a provider can't be read or the work can't be started; a failure inside the
    // background write comes through its result instead.
    showError(this, std::current_exception());
  }
}

void TaxesScreen::ensureParts() {
  runSettingsWrite(container_, this, [](BillingRepository& r) { r.ensureTaxParts(); });
}

void TaxesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The build methods set no texts, so a refresh is enough to put the page into the new language.
  if (event->type() == QEvent::LanguageChange) refresh();
}

void TaxesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a changed column count redraws: going from 1099 to 1100 wide turns one column into three,
  // while 1200 to 1300 does nothing. Before the row is there this can wait, as refresh works the
  // count out anew.
  if (model_.loaded() && TaxesPageModel::columns(width()) != columns_) refresh();
}

void TaxesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
  if (ensured_) return;
  // Set before the timer starts, so a page hidden and shown again at once doesn't queue a second
  // run.
  ensured_ = true;
  // After the first frame has been drawn.
  QTimer::singleShot(0, this, [this] { ensureParts(); });
}

}  // namespace morvane
