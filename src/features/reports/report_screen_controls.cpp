// The viewer's filter controls: the stock filters, the category and brand choices, the
// party and bill-field pickers and the sale filters. Each control only forwards a choice
// to the model, which marks the report for a new run.
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "domain/billing/bill_fields.h"
#include "features/reports/report_chip.h"
#include "features/reports/report_screen.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A value that is still loading or has failed comes back as a default-constructed T, so callers
// see an empty list and can't tell the two apart from a list that is really empty.
template <class T>
T valueOr(const AsyncValue<T>& value) {
  if (const T* v = value.valueOrNull()) return *v;
  return T{};
}

// No value becomes an invalid QVariant, which valueAt turns back into nullopt; the two functions
// must stay a matching pair.
QVariant dataOf(const std::optional<std::string>& value) {
  return value ? QVariant(q(*value)) : QVariant();
}

// An entry added by label alone, such as the "all" entry, has no item data, so picking it gives
// nullopt, which means no restriction.
std::optional<std::string> valueAt(const QComboBox* box, int index) {
  const QVariant data = box->itemData(index);
  if (!data.isValid()) return std::nullopt;
  return data.toString().toStdString();
}

// A dropdown with a first entry without value, then the entries; shows the value.
QComboBox* dropdown(const QString& key, const std::string& allLabel,
                    const std::vector<PlaceEntry>& entries, const std::optional<std::string>& value,
                    QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(key);
  if (!allLabel.empty()) box->addItem(q(allLabel));
  for (const auto& [v, label] : entries) box->addItem(q(label), dataOf(v));
  // With an "all" label, entry 0 of the list sits at row 1, and no value selects row 0. Without
  // that label, no value gives -1 and the box shows nothing selected. A value that is not among
  // the entries also gives -1, from findData.
  const int at = value ? box->findData(q(*value)) : (allLabel.empty() ? -1 : 0);
  box->setCurrentIndex(at);
  return box;
}

// For lists where the name is both the stored value and the label shown.
std::vector<PlaceEntry> entriesOf(const std::vector<std::string>& names) {
  std::vector<PlaceEntry> entries;
  for (const auto& name : names) entries.emplace_back(name, name);
  return entries;
}

}  // namespace

// The model must have the new choices before refresh, which re-lays the controls from the model
// and starts the run that the change made due.
void ReportScreen::setChoices(ReportChoices choices) {
  model_->setChoices(std::move(choices));
  refresh();
}

QComboBox* ReportScreen::choiceDropdown(const QString& key, const std::string& allLabel,
                                        const std::vector<PlaceEntry>& entries,
                                        const std::optional<std::string>& value, ChoiceSetter set) {
  auto* box = dropdown(key, allLabel, entries, value, controls_);
  // activated fires only when the user picks an entry, not on setCurrentIndex, so building the box
  // with its current value starts no run.
  connect(box, &QComboBox::activated, this, [this, box, set](int index) {
    // The choices are copied when the user picks, not when the box is built, so set changes one
    // field and the others keep their latest values.
    ReportChoices next = model_->choices();
    set(next, valueAt(box, index));
    setChoices(std::move(next));
  });
  return box;
}

void ReportScreen::readLists() {
  ReportLists lists;
  // Each group of reads has its own try block, so one that throws leaves its lists at their
  // defaults and the later groups are still read.
  try {
    lists.firmPlaces = container_.read(firmPlacesProvider);
  } catch (...) {
  }
  try {
    const auto all = container_.read(allGodownsProvider);
    // Assigned only when the provider has a value; otherwise the field keeps the default it has in
    // ReportLists.
    if (const auto* godowns = all.valueOrNull()) lists.allGodowns = *godowns;
    lists.godowns = valueOr(container_.read(godownsProvider));
  } catch (...) {
  }
  try {
    lists.accounts = valueOr(container_.read(moneyAccountsProvider));
  } catch (...) {
  }
  try {
    // Brands and categories share one block: if reading the brands throws, the categories are not
    // read either.
    lists.brands = valueOr(container_.read(brandsProvider));
    lists.categories = valueOr(container_.read(categoriesProvider(std::string("items"))));
  } catch (...) {
  }
  try {
    if (const auto business = container_.read(activeBusinessProvider))
      lists.seriesCode = business->seriesCode;
  } catch (...) {
  }
  // The parties stay in the page rather than in the model's lists, because the party picker
  // searches them on each edit. If the read throws, the earlier parties_ remain.
  if (model_->def().needsParty) {
    try {
      parties_ = valueOr(container_.read(partiesProvider(std::string())));
    } catch (...) {
    }
  }
  model_->setLists(std::move(lists));
}

void ReportScreen::loadSaleChoices() {
  if (!model_->def().saleFilters) return;
  try {
    std::shared_ptr<const ReportQueries> queries = queriesFor()(std::nullopt);
    // Worked out here so that the background work captures just the queries and a flag and touches
    // neither the page nor its model. The shared pointer keeps the queries alive until the work
    // has run.
    const bool purchases = model_->def().key == "purchases";
    container_.read(backgroundRunnerProvider)
        ->runInBackground([queries, purchases] { return queries->saleFilterChoices(purchases); },
                          [this](BackgroundResult<SaleFilterChoices>& r) {
                            if (!r.ok()) return;  // the sale filters stay hidden
                            model_->setSaleChoices(std::move(r.value()));
                            // Re-lays the controls, since the sale filters can be built only once
                            // the model has their choices.
                            refresh();
                          },
                          this);
  } catch (...) {
    // No open business: the sale filters stay hidden.
  }
}

void ReportScreen::addStockFilters(QVBoxLayout* column, const AppLocalizations& t) {
  if (!model_->def().stockFilters) return;
  const ReportChoices& c = model_->choices();
  const ReportLists& lists = model_->lists();
  QLayout* row = controlsFlow();
  auto* low =
      reportChip(QStringLiteral("running-low-only"), q(t.runningLowOnly()), c.lowOnly, controls_);
  // Connected after the chip has been given its state, so showing the current choice does not
  // count as a change.
  connect(low, &QPushButton::toggled, this, [this](bool on) {
    ReportChoices next = model_->choices();
    next.lowOnly = on;
    setChoices(std::move(next));
  });
  row->addWidget(low);

  // The box shows model_->reportFirm() rather than the raw c.firm, so the model decides which firm
  // counts as chosen. When the model offers no "all firms" entry, the empty label leaves that row
  // out.
  if (const auto firms = model_->stockFirmEntries(); !firms.empty()) {
    row->addWidget(choiceDropdown(
        QStringLiteral("report-firm"), model_->stockFirmHasAll() ? t.allFirms() : std::string(),
        firms, model_->reportFirm(), [](ReportChoices& next, auto v) { next.firm = v; }));
  }
  if (const auto places = model_->stockPlaceEntries(t); !places.empty()) {
    auto* place = choiceDropdown(QStringLiteral("report-place"), t.allPlaces(), places, c.place,
                                 [](ReportChoices& next, auto v) { next.place = v; });
    // A fixed width keeps long place names from stretching the row.
    place->setFixedWidth(220);
    row->addWidget(place);
  }
  if (!lists.brands.empty())
    row->addWidget(choiceDropdown(QStringLiteral("report-brand"), t.allBrands(),
                                  entriesOf(lists.brands), c.brand,
                                  [](ReportChoices& next, auto v) { next.brand = v; }));
  if (!lists.categories.empty()) {
    // The categories act as one group in which the model holds the choice. With categories A and B
    // and B chosen, only the B chip is on; with none chosen, only this one is.
    auto* all =
        reportChip(QStringLiteral("report-category-all"), q(t.filterAll()), !c.category, controls_);
    connect(all, &QPushButton::clicked, this, [this] {
      ReportChoices next = model_->choices();
      next.category.reset();
      setChoices(std::move(next));
    });
    row->addWidget(all);
    for (const auto& category : lists.categories) {
      auto* chip = reportChip(q("report-category-" + category), q(category), c.category == category,
                              controls_);
      // The category is captured by value because the loop's reference is gone by the time the
      // chip is clicked.
      connect(chip, &QPushButton::clicked, this, [this, category] {
        ReportChoices next = model_->choices();
        next.category = category;
        setChoices(std::move(next));
      });
      row->addWidget(chip);
    }
  }
  column->addLayout(row);
}

void ReportScreen::addCategoryBrand(QLayout* row, const AppLocalizations& t) {
  const ReportChoices& c = model_->choices();
  const ReportLists& lists = model_->lists();
  // Lets a choice through only if the list still offers it. With brands A and B and a choice of C,
  // the result is nullopt and the box shows its "all" row instead of a blank. This affects the
  // display alone; the model's choice is not changed.
  const auto listed = [](const std::vector<std::string>& list,
                         const std::optional<std::string>& value) {
    return value && std::find(list.begin(), list.end(), *value) != list.end() ? value
                                                                              : std::nullopt;
  };
  if (!lists.categories.empty())
    row->addWidget(choiceDropdown(QStringLiteral("report-category"), t.allProductCategories(),
                                  entriesOf(lists.categories), listed(lists.categories, c.category),
                                  [](ReportChoices& next, auto v) { next.category = v; }));
  if (!lists.brands.empty())
    row->addWidget(choiceDropdown(QStringLiteral("report-brand"), t.allBrands(),
                                  entriesOf(lists.brands), listed(lists.brands, c.brand),
                                  [](ReportChoices& next, auto v) { next.brand = v; }));
}

void ReportScreen::addPartyPicker(QVBoxLayout* column, const AppLocalizations& t) {
  if (!model_->def().needsParty) return;
  std::string name;
  // Finds the name for the chosen id; with no party chosen or no match the name stays empty and
  // the placeholder shows.
  for (const auto& p : parties_)
    if (model_->choices().partyId == p.party.id) name = p.party.name;
  auto* field = new QLineEdit(q(name), controls_);
  field->setObjectName(QStringLiteral("history-party"));
  field->setPlaceholderText(q(t.chooseParty()));
  field->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::LeadingPosition);
  auto* suggestions = new QStringListModel(field);
  auto* completer = new QCompleter(suggestions, field);
  // partySuggestions has already done the matching, so the completer must show the list as given.
  // This also keeps its row numbers equal to the positions in ids.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  field->setCompleter(completer);
  // Holds the party id for each suggested name, in the same order. It is shared because offer
  // refills it and the activated handler reads it, both after this method has returned. Picking by
  // row rather than by text keeps two parties of the same name apart.
  auto ids = std::make_shared<std::vector<std::string>>();
  auto offer = [this, suggestions, ids](const QString& text) {
    QStringList names;
    ids->clear();
    for (const auto& p : ReportScreenModel::partySuggestions(parties_, text.toStdString())) {
      names << q(p.party.name);
      ids->push_back(p.party.id);
    }
    suggestions->setStringList(names);
  };
  // Fills the list before the first key press, with what partySuggestions gives for empty text.
  offer(QString());
  // textEdited reports typing only, so the name that the completer puts in with setText does not
  // start another search.
  connect(field, &QLineEdit::textEdited, this, [completer, offer](const QString& text) {
    offer(text);
    completer->complete();
  });
  connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this, ids](const QModelIndex& index) {
            // Guards the lookup in ids against a row outside the current suggestions.
            if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= ids->size()) return;
            ReportChoices next = model_->choices();
            next.partyId = ids->at(static_cast<std::size_t>(index.row()));
            // After the completer has filled the field in.
            QMetaObject::invokeMethod(
                this, [this, next] { setChoices(next); }, Qt::QueuedConnection);
          });
  column->addSpacing(12);
  column->addWidget(field);
}

void ReportScreen::addFieldPicker(QVBoxLayout* column) {
  if (!model_->def().needsBillField) return;
  // Stays empty when the text can't be parsed, and the dropdown then has no entries.
  BillFieldMap fields;
  try {
    fields = BillFields::parse(facts().billFieldsText);
  } catch (...) {
  }
  std::vector<PlaceEntry> entries;
  for (const auto& [slot, field] : fields) entries.emplace_back(slot, field.name);
  std::optional<std::string> shown = model_->choices().fieldKey;
  // With no field chosen, the box shows the first one; the model's fieldKey stays unset until the
  // user picks.
  if (!shown && !fields.empty()) shown = fields.begin()->first;
  auto* row = new QHBoxLayout();
  row->addWidget(choiceDropdown(QStringLiteral("report-field"), std::string(), entries, shown,
                                [](ReportChoices& next, auto v) { next.fieldKey = v; }));
  row->addStretch(1);
  column->addLayout(row);
}

void ReportScreen::addSaleFilters(QLayout* row, const AppLocalizations& t) {
  const ReportDef& def = model_->def();
  // Either flag is enough to show the row; accountOnly is passed on so that the model decides
  // which controls to offer.
  if (!def.saleFilters && !def.accountOnly) return;
  for (const auto& control : model_->saleFilterControls(t, def.accountOnly)) {
    // Uses dropdown directly because the pick goes into the model's SaleFilter, while
    // choiceDropdown writes to ReportChoices.
    auto* box = dropdown(q("sales-filter-" + control.name), control.allLabel, control.entries,
                         control.value, controls_);
    box->setMinimumHeight(40);
    // A shaded background marks the filters that are set.
    if (control.value)
      box->setStyleSheet(QStringLiteral("QComboBox { background: palette(alternate-base); }"));
    // The name is copied into the handler because control belongs to the loop; the model uses it
    // to tell which filter was picked.
    connect(box, &QComboBox::activated, this, [this, box, name = control.name](int index) {
      model_->setSaleFilter(model_->pickedFilter(name, valueAt(box, index)));
      refresh();
    });
    row->addWidget(box);
  }
  // The clear button appears only while a sale filter is set; the refresh after a pick or a clear
  // lays the row out again and so adds or removes it.
  if (model_->saleFilterSet()) {
    auto* clear = new QPushButton(q(t.clearFilters()), controls_);
    clear->setObjectName(QStringLiteral("sales-filter-clear"));
    clear->setFlat(true);
    clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
    connect(clear, &QPushButton::clicked, this, [this] {
      // A default SaleFilter replaces the whole filter, so all its parts are cleared in one step
      // with one refresh.
      model_->setSaleFilter(SaleFilter{});
      refresh();
    });
    row->addWidget(clear);
  }
}

}  // namespace morvane
