// Every redraw builds the page's parts anew from the stored values, so a switch or a
// segment always shows what is stored: a click starts the write and the part shows the
// new value once the row or list that it changed comes back. Parts are removed with
// deleteLater, as a redraw may start inside a click on one of their buttons.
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
#include "core/ui/views/spinner.h"
#include "domain/tax/tds_tcs.h"
#include "features/settings/live_list.h"
#include "features/settings/settings_write.h"
#include "features/settings/tax_dialogs.h"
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

QToolButton* iconButton(QWidget* parent, const char* key, QStyle::StandardPixmap icon,
                        const std::string& tooltip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(key));
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(q(tooltip));
  b->setAutoRaise(true);
  return b;
}

// A switch with its title and, under it, its subtitle.
QCheckBox* switchRow(QVBoxLayout* column, QWidget* parent, const char* key,
                     const std::string& title, const std::string& subtitle, bool on, bool enabled) {
  auto* box = new QCheckBox(q(title), parent);
  box->setObjectName(QLatin1String(key));
  box->setChecked(on);
  box->setEnabled(enabled);
  column->addWidget(box);
  if (!subtitle.empty()) column->addWidget(label(parent, subtitle, nullptr, "bodySmall"));
  return box;
}

// One row of a rate list: title, subtitle, the percentage in bold and the buttons.
QWidget* tile(QWidget* parent, const std::string& title, const std::string& subtitle,
              const std::string& percent, bool off, bool boldTitle = false) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("tile"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  auto* texts = new QVBoxLayout();
  auto* name = label(row, title, "tileTitle");
  if (boldTitle) name->setStyleSheet(QStringLiteral("font-weight: bold;"));
  auto* sub = label(row, subtitle, "tileSubtitle", "bodySmall");
  name->setEnabled(!off);
  sub->setEnabled(!off);
  texts->addWidget(name);
  texts->addWidget(sub);
  layout->addLayout(texts, 1);
  if (!percent.empty()) {
    auto* figure = label(row, percent + "%", "tilePercent");
    figure->setStyleSheet(QStringLiteral("font-weight: bold;"));
    figure->setEnabled(!off);
    layout->addWidget(figure);
  }
  return row;
}

// The on/off button of a tile: its key and tooltip say what a click does.
QToolButton* onOffButton(QWidget* row, const AppLocalizations& t, bool on) {
  auto* b = iconButton(row, on ? "tgSwitchOff" : "tgSwitchOn",
                       on ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton,
                       on ? t.tgSwitchOff() : t.tgSwitchOn());
  static_cast<QHBoxLayout*>(row->layout())->addWidget(b);
  return b;
}

QToolButton* editButton(QWidget* row, const char* key, const std::string& tooltip) {
  auto* b = iconButton(row, key, QStyle::SP_FileDialogDetailedView, tooltip);
  static_cast<QHBoxLayout*>(row->layout())->addWidget(b);
  return b;
}

void clear(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

QScrollArea* scrolling(QWidget* parent, QVBoxLayout** column, const char* key) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QLatin1String(key));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  *column = new QVBoxLayout(inner);
  (*column)->setSpacing(12);
  scroll->setWidget(inner);
  return scroll;
}

}  // namespace

TaxesScreen::TaxesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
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
  modes_->addWidget(wide_);
  modes_->addWidget(narrow_);
  stack_->addWidget(content);

  businessWatch_ = container_.listen(businessProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  ratesWatch_ = container_.listen(taxComponentsProvider, [this] { refresh(); });
  groupsWatch_ = container_.listen(taxRatesProvider, [this] { refresh(); });
  tdsWatch_ = container_.listen(tdsTcsRatesProvider, [this] { refresh(); });
  refresh();
}

AppLocalizations TaxesScreen::texts() const { return TextScope::ofOrEnglish(this); }

void TaxesScreen::refresh() {
  bool mayChange = false;
  try {
    const auto rights = container_.read(rightsProvider);
    mayChange = std::find(rights.begin(), rights.end(), "settings") != rights.end();
  } catch (...) {
  }
  model_.setMayChange(mayChange);
  std::optional<BusinessData> row;
  try {
    const auto business = container_.read(businessProvider);
    if (const auto* value = business.valueOrNull(); value && *value) row = **value;
  } catch (...) {
  }
  model_.setBusiness(row);
  if (!model_.loaded()) {
    stack_->setCurrentIndex(0);
    return;
  }
  stack_->setCurrentIndex(1);
  title_->setText(q(texts().tgTitle()));
  columns_ = TaxesPageModel::columns(width());
  modes_->setCurrentWidget(columns_ == 3 ? wide_ : narrow_);
  for (auto* column : wideColumns_) clear(column);
  clear(narrowColumn_);

  const auto t = texts();
  QWidget* gst = gstSection(t);
  QWidget* tdsTcs = tdsTcsSection(t);
  QWidget* other = otherTaxesCard(t);
  QWidget* rates = ratesSection(t);
  QWidget* groups = groupsSection(t);
  if (columns_ == 3) {
    QWidget* parents[3] = {wideColumns_[0]->parentWidget(), wideColumns_[1]->parentWidget(),
                           wideColumns_[2]->parentWidget()};
    const std::pair<QWidget*, int> places[] = {
        {gst, 0}, {tdsTcs, 0}, {other, 0}, {rates, 1}, {groups, 2}};
    for (const auto& [w, i] : places) {
      w->setParent(parents[i]);
      wideColumns_[i]->addWidget(w);
      w->show();
    }
    for (auto* column : wideColumns_) column->addStretch(1);
  } else {
    QWidget* parent = narrowColumn_->parentWidget();
    for (QWidget* w : {gst, tdsTcs, static_cast<QWidget*>(line(parent, QFrame::HLine)), rates,
                       static_cast<QWidget*>(line(parent, QFrame::HLine)), groups, other}) {
      w->setParent(parent);
      narrowColumn_->addWidget(w);
      w->show();
    }
    narrowColumn_->addStretch(1);
  }
}

QWidget* TaxesScreen::gstSection(const AppLocalizations& t) {
  auto* section = new QWidget();
  section->setObjectName(QStringLiteral("GstSettings"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(label(section, t.tgGstSettings(), "tgGstSettings", "titleMedium"));
  column->addWidget(label(section, t.tgRegistration(), "tgRegistration", "titleSmall"));

  auto* segments = new QHBoxLayout();
  auto* group = new QButtonGroup(section);
  const std::pair<const char*, std::string> modes[] = {{"none", t.tgNotRegistered()},
                                                       {"regular", t.tgRegular()},
                                                       {"composition", t.tgComposition()}};
  const char* keys[] = {"tgNotRegistered", "tgRegular", "tgComposition"};
  for (int i = 0; i < 3; ++i) {
    auto* segment = new QRadioButton(q(modes[i].second), section);
    segment->setObjectName(QLatin1String(keys[i]));
    segment->setChecked(model_.mode() == modes[i].first);
    segment->setEnabled(model_.mayChange());
    group->addButton(segment);
    const std::string mode = modes[i].first;
    connect(segment, &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
    segments->addWidget(segment);
  }
  segments->addStretch(1);
  column->addLayout(segments);
  if (model_.showsCompositionHint()) {
    column->addWidget(label(section, t.tgCompositionHint(), "tgCompositionHint", "bodySmall"));
  }
  if (model_.showsGstinRow()) {
    auto* gstinRow = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(label(section, t.gstin() + ": " + *model_.gstin(), "gstinRow"));
    const QString state = stateName(
        model_.stateCode() ? std::optional<QString>(q(*model_.stateCode())) : std::nullopt);
    texts->addWidget(label(section, t.ifState() + ": " + state.toStdString(), "stateRow"));
    gstinRow->addLayout(texts, 1);
    if (model_.mayChange()) {
      auto* change = new QToolButton(section);
      change->setObjectName(QStringLiteral("change"));
      change->setText(q(t.change()));
      connect(change, &QToolButton::clicked, this, [this] {
        askGstin(
            [this](const GstinChoice& choice) {
              const Payload changes = TaxesPageModel::gstinChange(choice);
              tryWrite([changes](BillingRepository& r) { r.updateBusiness(changes); });
            },
            [] {});
      });
      gstinRow->addWidget(change);
    }
    column->addLayout(gstinRow);
  }
  auto* hsn = switchRow(column, section, "tgHsn", t.tgHsn(),
                        model_.hsnLocked() ? t.tgHsnLocked() : std::string(), model_.hsnOn(),
                        model_.hsnChangeable());
  if (model_.hsnLocked()) hsn->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  connect(hsn, &QCheckBox::clicked, this, [this](bool on) {
    refresh();
    tryWrite([on](BillingRepository& r) { r.saveTaxSwitch("hsn", on); });
  });
  auto* place =
      switchRow(column, section, "tgPlaceOfSupply", t.tgPlaceOfSupply(), t.tgPlaceOfSupplyHint(),
                model_.placeOfSupplyOn(), model_.placeOfSupplyChangeable());
  connect(place, &QCheckBox::clicked, this, [this](bool on) {
    refresh();
    tryWrite([on](BillingRepository& r) { r.saveTaxSwitch("place_of_supply", on); });
  });
  return section;
}

QWidget* TaxesScreen::tdsTcsSection(const AppLocalizations& t) {
  auto* section = new QWidget();
  section->setObjectName(QStringLiteral("TdsTcsSettings"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(label(section, t.ttTitle(), "ttTitle", "titleMedium"));
  column->addWidget(line(section, QFrame::HLine));
  const auto rates = liveListOf(container_, tdsTcsRatesProvider);
  struct Block {
    const char* kind;
    const char* switchKey;
    std::string title, hint, none, add;
    const char* noneKey;
    const char* addKey;
    bool on;
  };
  const Block blocks[] = {
      {"tds", "ttTds", t.ttTds(), t.ttTdsHint(), t.ttNoTdsRates(), t.ttAddTdsRate(), "ttNoTdsRates",
       "ttAddTdsRate", model_.tdsOn()},
      {"tcs", "ttTcs", t.ttTcs(), t.ttTcsHint(), t.ttNoTcsRates(), t.ttAddTcsRate(), "ttNoTcsRates",
       "ttAddTcsRate", model_.tcsOn()},
  };
  for (const auto& block : blocks) {
    const std::string kind = block.kind;
    auto* box = switchRow(column, section, block.switchKey, block.title, block.hint, block.on,
                          model_.mayChange());
    connect(box, &QCheckBox::clicked, this, [this, kind](bool on) {
      refresh();
      tryWrite([kind, on](BillingRepository& r) { r.saveTaxSwitch(kind, on); });
    });
    if (!block.on) continue;
    auto* indented = new QWidget(section);
    indented->setObjectName(QString::fromLatin1(block.kind) + QStringLiteral("Rates"));
    auto* list = new QVBoxLayout(indented);
    list->setContentsMargins(24, 0, 0, 0);
    std::vector<TdsTcsRate> ofKind;
    std::copy_if(rates.begin(), rates.end(), std::back_inserter(ofKind),
                 [&](const TdsTcsRate& r) { return r.kind == kind; });
    if (ofKind.empty()) list->addWidget(label(indented, block.none, block.noneKey, "bodySmall"));
    for (const auto& rate : ofKind) {
      auto* row = tile(indented, rate.name, rate.isActive ? std::string() : t.tgOff(),
                       TdsTcs::percentLabel(rate.rateMilliPct), !rate.isActive);
      if (model_.mayChange()) {
        connect(editButton(row, "ttEditRate", t.ttEditRate()), &QToolButton::clicked, this,
                [this, rate] {
                  showTdsTcsRateDialog(
                      this, container_, rate.kind, [](std::optional<std::string>) {}, rate);
                });
        connect(onOffButton(row, t, rate.isActive), &QToolButton::clicked, this, [this, rate] {
          tryWrite([rate](BillingRepository& r) {
            r.saveTdsTcsRate(rate.id, !rate.isActive, rate.kind, rate.rateMilliPct, rate.name);
          });
        });
      }
      list->addWidget(row);
    }
    if (model_.mayChange()) {
      auto* add = new QToolButton(indented);
      add->setObjectName(QLatin1String(block.addKey));
      add->setText(q(block.add));
      add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
      connect(add, &QToolButton::clicked, this, [this, kind] {
        showTdsTcsRateDialog(this, container_, kind, [](std::optional<std::string>) {});
      });
      list->addWidget(add, 0, Qt::AlignLeft);
    }
    column->addWidget(indented);
  }
  return section;
}

QWidget* TaxesScreen::otherTaxesCard(const AppLocalizations& t) {
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("tgOtherTaxes"));
  card->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(card);
  auto* heading = new QHBoxLayout();
  heading->addWidget(label(card, t.tgOtherTaxes(), nullptr, "titleSmall"), 1);
  auto* chip = label(card, t.tgComingLater(), "tgComingLater", "labelSmall");
  chip->setWordWrap(false);
  chip->setFrameShape(QFrame::StyledPanel);
  heading->addWidget(chip);
  column->addLayout(heading);
  for (const auto& [key, text] : {std::pair<const char*, std::string>{"tgCess", t.tgCess()},
                                  {"tgReverseCharge", t.tgReverseCharge()}}) {
    auto* row = new QToolButton(card);
    row->setObjectName(QLatin1String(key));
    row->setText(q(text));
    row->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setAutoRaise(true);
    row->setEnabled(false);
    column->addWidget(row, 0, Qt::AlignLeft);
  }
  return card;
}

QWidget* TaxesScreen::ratesSection(const AppLocalizations& t) {
  auto* section = new QWidget();
  section->setObjectName(QStringLiteral("taxRates"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QHBoxLayout();
  heading->addWidget(label(section, t.tgTaxRates(), "tgTaxRates", "titleMedium"), 1);
  if (model_.mayChange()) {
    auto* add = new QToolButton(section);
    add->setObjectName(QStringLiteral("tgAddRate"));
    add->setText(q(t.tgAddRate()));
    connect(add, &QToolButton::clicked, this, [this] {
      auto* dialog = new RateDialog(this);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      connect(dialog, &RateDialog::closedWith, this, [this](std::optional<RateResult> result) {
        if (!result) return;
        tryWrite([result](BillingRepository& r) {
          r.addTaxComponent(result->kind, result->name, result->rateMilliPct);
        });
      });
      dialog->open();
    });
    heading->addWidget(add);
  }
  column->addLayout(heading);
  column->addWidget(line(section, QFrame::HLine));
  for (const auto& rate : liveListOf(container_, taxComponentsProvider)) {
    auto* row = tile(section, rate.label, TaxesPageModel::rateSubtitle(t, rate),
                     TaxGroups::percent(rate.rateMilliPct), !rate.isActive);
    if (model_.mayChange()) {
      connect(editButton(row, "tgEditRate", t.tgEditRate()), &QToolButton::clicked, this,
              [this, rate] {
                auto* dialog = new RenameRateDialog(rate.label, this);
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                connect(dialog, &RenameRateDialog::closedWith, this,
                        [this, rate](std::optional<std::string> name) {
                          const auto label = TaxesPageModel::renamedTo(rate.label, name);
                          if (!label) return;
                          tryWrite([id = rate.id, label](BillingRepository& r) {
                            r.updateTaxComponent(id, label, std::nullopt);
                          });
                        });
                dialog->open();
              });
      connect(onOffButton(row, t, rate.isActive), &QToolButton::clicked, this, [this, rate] {
        tryWrite([rate](BillingRepository& r) {
          r.updateTaxComponent(rate.id, std::nullopt, !rate.isActive);
        });
      });
    }
    column->addWidget(row);
  }
  return section;
}

QWidget* TaxesScreen::groupsSection(const AppLocalizations& t) {
  auto* section = new QWidget();
  section->setObjectName(QStringLiteral("taxGroups"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QHBoxLayout();
  auto* titles = new QVBoxLayout();
  titles->addWidget(label(section, t.tgTaxGroups(), "tgTaxGroups", "titleMedium"));
  titles->addWidget(label(section, t.tgTaxGroupsHint(), "tgTaxGroupsHint", "bodySmall"));
  heading->addLayout(titles, 1);
  if (model_.mayChange()) {
    auto* add = new QToolButton(section);
    add->setObjectName(QStringLiteral("tgAddGroup"));
    add->setText(q(t.tgAddGroup()));
    connect(add, &QToolButton::clicked, this, [this] { openGroup(std::nullopt); });
    heading->addWidget(add);
  }
  column->addLayout(heading);
  column->addWidget(line(section, QFrame::HLine));
  const auto rates = liveListOf(container_, taxComponentsProvider);
  for (const auto& group : liveListOf(container_, taxRatesProvider)) {
    auto* row = tile(section, group.label, TaxesPageModel::groupSubtitle(t, group, rates),
                     std::string(), !group.isActive, true);
    if (model_.mayChange()) {
      connect(editButton(row, "tgEditGroup", t.tgEditGroup()), &QToolButton::clicked, this,
              [this, group] { openGroup(group); });
      connect(onOffButton(row, t, group.isActive), &QToolButton::clicked, this, [this, group] {
        tryWrite([group](BillingRepository& r) {
          r.updateTaxGroup(group.id, std::nullopt, std::nullopt, !group.isActive, std::nullopt);
        });
      });
    }
    column->addWidget(row);
  }
  return section;
}

void TaxesScreen::openGroup(const std::optional<TaxRate>& group) {
  const auto rates = liveListOf(container_, taxComponentsProvider);
  std::vector<std::string> partIds;
  if (group) {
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
            const std::int64_t rateBp = dialog->form().rateBp();
            tryWrite(
                [id, result](BillingRepository& r) {
                  if (!id) {
                    r.addTaxGroup(result->name, result->partIds, result->supplyKind);
                    return;
                  }
                  r.updateTaxGroup(*id, result->name, result->partIds, std::nullopt,
                                   result->supplyKind, !result->supplyKind.has_value());
                },
                rateBp);
          });
  dialog->open();
}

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

void TaxesScreen::tryWrite(std::function<void(BillingRepository&)> write,
                           std::int64_t savingRateBp) {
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
    showError(this, std::current_exception());
  }
}

void TaxesScreen::ensureParts() {
  runSettingsWrite(container_, this, [](BillingRepository& r) { r.ensureTaxParts(); });
}

void TaxesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

void TaxesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (model_.loaded() && TaxesPageModel::columns(width()) != columns_) refresh();
}

void TaxesScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
  if (ensured_) return;
  ensured_ = true;
  // After the first frame has been drawn.
  QTimer::singleShot(0, this, [this] { ensureParts(); });
}

}  // namespace morvane
