// The page is redrawn whole from the live bill and from who is looking; beyond the share
// request it keeps no state, so a payment, cancel, delete or restore made here or on
// another computer shows at once. After every wait (a question, a read, a repository
// call, the preview) it acts only while it is still there.
#include "features/documents/bill_screen.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/dashboard_providers.h"
#include "app/live/document_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/saved_bill_printing.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/pending_open.h"
#include "domain/printing/table_columns.h"
#include "features/documents/bill_actions.h"
#include "features/documents/bill_screen_model.h"
#include "features/documents/bill_tile_model.h"
#include "features/documents/bill_versions.h"
#include "features/documents/document_lookups.h"
#include "features/documents/document_widgets.h"
#include "features/documents/order_bill_button.h"
#include "features/invoices/margin_providers.h"
#include "features/invoices/warning_icon.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_providers.h"
#include "features/settings/table_columns_titles.h"
#include "features/staff/salesman.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

const std::set<std::string> kEndAligned = {"qty",     "price",       "discount", "discount_pct",
                                           "gst_amt", "amount",      "mrp",      "price_before_tax",
                                           "taxable", "final_price", "gst_pct"};

QLabel* cellLabel(QWidget* parent, const std::string& text, const std::string& key, bool bold) {
  auto* label = new QLabel(q(text), parent);
  label->setAlignment((kEndAligned.count(key) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  return label;
}

QFrame* rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  return line;
}

}  // namespace

BillScreen::BillScreen(ProviderContainer& container, std::string billId, bool shareOnce,
                       QWidget* parent)
    : QWidget(parent), container_(container), billId_(std::move(billId)), shareOnce_(shareOnce) {
  setObjectName(QStringLiteral("bill-screen"));
  setFocusPolicy(Qt::StrongFocus);
  content_ = narrowPageColumn(this);
  auto again = [this] { redraw(); };
  watches_.push_back(container_.listen(billProvider(billId_), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(baseGridProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(seesCostProvider, again));
  watches_.push_back(container_.listen(allStaffProvider, again));
  watches_.push_back(container_.listen(partiesProvider(std::string()), again));
  watches_.push_back(container_.listen(billProfitProvider(billId_), again));
  watches_.push_back(container_.listen(renumberedFromProvider(billId_), again));
  redraw();
}

void BillScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus();
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void BillScreen::keyPressEvent(QKeyEvent* event) {
  const QKeySequence keys(event->keyCombination());
  const std::optional<BillDetail> detail = loaded();
  if (detail && keys == QKeySequence(Qt::CTRL | Qt::Key_P)) {
    if (actionsFor(*detail).print()) print();
    return event->accept();
  }
  if (detail && keys == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)) {
    if (actionsFor(*detail).share()) share();
    return event->accept();
  }
  QWidget::keyPressEvent(event);
}

std::optional<BillDetail> BillScreen::loaded() const {
  const auto value = container_.read(billProvider(billId_));
  const auto* detail = value.valueOrNull();
  if (!detail || !*detail) return std::nullopt;
  return **detail;
}

BillActions BillScreen::actionsFor(const BillDetail& detail) const {
  BillViewer viewer;
  viewer.rights = container_.read(rightsProvider);
  viewer.grid = container_.read(baseGridProvider);
  viewer.canWrite = container_.read(canWriteProvider);
  return BillActions(detail.summary, std::move(viewer));
}

void BillScreen::redraw() {
  clearColumn(content_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  auto* title = new QLabel(q(t.bill()), holder);
  title->setObjectName(QStringLiteral("bill-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title);
  const auto value = container_.read(billProvider(billId_));
  if (value.hasError()) {
    content_->addWidget(new ErrorView(value.error(), {}, holder));
    return;
  }
  const auto* detail = value.valueOrNull();
  if (!detail) {
    content_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    return;
  }
  if (!*detail) {
    auto* empty = new EmptyState(q(t.somethingWrong()),
                                 style()->standardIcon(QStyle::SP_DirOpenIcon), nullptr, holder);
    empty->setObjectName(QStringLiteral("bill-missing"));
    content_->addWidget(empty);
    return;
  }
  content_->addWidget(body(**detail, holder));
  content_->addStretch(1);
  if (shareOnce_ && !shareHandled_) {
    shareHandled_ = true;
    const std::string number = (*detail)->summary.number;
    const bool offered = actionsFor(**detail).share();
    QPointer<BillScreen> page(this);
    QTimer::singleShot(0, this, [page, number, offered] {
      if (!page) return;
      showMessage(page, q(TextScope::ofOrEnglish(page).billSaved(number)));
      if (offered) page->share();
    });
  }
}

QWidget* BillScreen::body(const BillDetail& detail, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const BillActions actions = actionsFor(detail);
  const Invoice& inv = detail.summary.invoice;

  BillLookups lookups;
  const auto business = container_.read(businessProvider);
  const auto* row = business.valueOrNull();
  const std::optional<std::string> settings =
      row && *row ? (*row)->transactionSettings : std::nullopt;
  lookups.shownNumber = shownBillNumber(
      detail.summary, settings ? std::optional<std::string_view>(*settings) : std::nullopt);
  lookups.seesCost = container_.read(seesCostProvider);
  lookups.languageCode = t.localeCode();
  if (inv.referrerId) {
    std::string name;
    const auto parties = container_.read(partiesProvider(std::string()));
    if (const auto* list = parties.valueOrNull()) {
      for (const auto& p : *list)
        if (p.party.id == *inv.referrerId) name = p.party.name;
    }
    lookups.referrerName = name;
  }
  if (inv.salesmanId) {
    const auto staff = container_.read(allStaffProvider);
    if (const auto* members = staff.valueOrNull())
      lookups.salesmanName = salesmanName(*members, *inv.salesmanId);
  }
  const auto renumbered = container_.read(renumberedFromProvider(billId_));
  if (const auto* earlier = renumbered.valueOrNull()) lookups.renumberedFrom = *earlier;
  const BillScreenModel model(detail, lookups);
  if (auto* title = content_->parentWidget()->findChild<QLabel*>(QStringLiteral("bill-title")))
    title->setText(q(model.title(t)));

  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);

  if (actions.binned()) {
    auto* card = stateCard(box, QStringLiteral("bill-binned"), QStyle::SP_TrashIcon, t.billInBin(),
                           model.binnedText(t));
    if (actions.restore()) {
      auto* button = actionButton(card, QStringLiteral("bill-restore"), t.binRestore(),
                                  QStyle::SP_BrowserReload, nullptr);
      connect(button, &QPushButton::clicked, this, [this, detail] { restore(detail); });
      card->layout()->addWidget(button);
    }
    column->addWidget(card);
  } else if (actions.cancelled()) {
    column->addWidget(stateCard(box, QStringLiteral("bill-cancelled"), QStyle::SP_BrowserStop,
                                t.cancelled(), inv.cancelReason));
  }

  // A title that opens nothing (a walk-in's name) is plain text, not a greyed button.
  QWidget* party = nullptr;
  if (model.partyTappable()) {
    auto* button = new QPushButton(q(model.partyTitle(t)), box);
    button->setFlat(true);
    const std::string partyId = *inv.partyId;
    connect(button, &QPushButton::clicked, this, [this, partyId] { go("/party/" + partyId); });
    party = button;
  } else {
    party = new QLabel(q(model.partyTitle(t)), box);
  }
  party->setObjectName(QStringLiteral("bill-party"));
  party->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(party, 0, Qt::AlignLeft);
  QStringList lines;
  for (const auto& line : model.partyLines(t)) lines << q(line);
  auto* info = new QLabel(lines.join(QLatin1Char('\n')), box);
  info->setObjectName(QStringLiteral("bill-party-lines"));
  info->setWordWrap(true);
  column->addWidget(info);

  column->addWidget(rule(box));
  column->addWidget(linesTable(model, box));
  column->addWidget(rule(box));

  auto* totals = new QWidget(box);
  totals->setObjectName(QStringLiteral("bill-totals"));
  auto* totalsColumn = new QVBoxLayout(totals);
  totalsColumn->setContentsMargins(0, 0, 0, 0);
  for (const TotalRow& r : model.totals(t)) {
    auto* line = new QHBoxLayout();
    auto* label = new QLabel(q(r.label), totals);
    auto* money = new QLabel(q(Money(r.paise).format()), totals);
    if (r.strong) {
      for (QLabel* l : {label, money}) {
        l->setProperty("textStyle", QStringLiteral("titleLarge"));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
      }
    }
    line->addWidget(label, 1);
    line->addWidget(money);
    totalsColumn->addLayout(line);
  }
  column->addWidget(totals);

  const bool profitShown = inv.type == "sale" && !actions.closed() &&
                           holds(container_.read(rightsProvider), "reports") && lookups.seesCost;
  if (profitShown) {
    const auto profit = container_.read(billProfitProvider(billId_));
    if (const auto* found = profit.valueOrNull(); found && *found) {
      if (const auto line = BillScreenModel::profitLine(**found, t)) {
        auto* label = new QLabel(q(line->text), box);
        label->setObjectName(QStringLiteral("bill-profit"));
        label->setStyleSheet(line->loss ? QStringLiteral("color: %1;").arg(lossRed().name())
                                        : QStringLiteral("color: palette(dark);"));
        column->addWidget(label);
      }
    }
  }

  column->addSpacing(24);
  column->addWidget(actionRow(detail, actions, box));
  return box;
}

QWidget* BillScreen::linesTable(const BillScreenModel& model, QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const BillFacts& facts = model.facts();
  std::vector<TableColumn> shown;
  std::vector<TableColumn> under;
  for (const TableColumn& c : facts.printColumns()) {
    if (c.key == "description" || c.key == "serials")
      under.push_back(c);
    else
      shown.push_back(c);
  }
  const auto runs = TableColumns::grouped(
      shown, [](const TableColumn& c) -> const std::string& { return c.key; });

  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("bill-products"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* table = new QWidget(scroll);
  auto* grid = new QGridLayout(table);
  grid->setHorizontalSpacing(12);
  auto* header = new QWidget(table);
  header->setAutoFillBackground(true);
  header->setBackgroundRole(QPalette::AlternateBase);
  grid->addWidget(header, 0, 0, 1, static_cast<int>(runs.size()));

  int col = 0;
  for (const auto& run : runs) {
    if (run.size() == 1) {
      grid->addWidget(
          cellLabel(table, columnHeading(t, run[0], facts.fieldNames()), run[0].key, true), 0, col);
    } else {
      auto* pair = new QWidget(table);
      auto* pairColumn = new QVBoxLayout(pair);
      pairColumn->setContentsMargins(0, 0, 0, 0);
      const bool tax = TableColumns::isTaxPair(run[0].key);
      auto* head = cellLabel(pair, tax ? t.ptTax() : t.discount(), "", true);
      head->setAlignment(Qt::AlignCenter);
      pairColumn->addWidget(head);
      auto* subs = new QHBoxLayout();
      for (const TableColumn& c : run) {
        const bool pct = c.key.size() >= 3 && c.key.compare(c.key.size() - 3, 3, "pct") == 0;
        auto* sub = cellLabel(pair, c.label ? *c.label : (pct ? std::string("%") : t.amount()),
                              c.key, true);
        sub->setFixedWidth(80);
        subs->addWidget(sub);
      }
      pairColumn->addLayout(subs);
      grid->addWidget(pair, 0, col);
    }
    ++col;
  }
  int rowIndex = 1;
  const auto& goods = facts.goods();
  for (std::size_t i = 0; i < goods.size(); ++i) {
    const InvoiceLine& line = goods[i];
    grid->addWidget(rule(table), rowIndex++, 0, 1, std::max(1, col));
    col = 0;
    for (const auto& run : runs) {
      if (run.size() == 1 && run[0].key == "name") {
        std::string text = facts.cell("name", line, i);
        auto* name = cellLabel(table, text, "name", false);
        name->setWordWrap(true);
        name->setMaximumWidth(260);
        QStringList extras;
        for (const auto& extra : facts.extrasFor(line, i, under))
          extras << q(extra).toHtmlEscaped();
        if (!extras.isEmpty()) {
          name->setTextFormat(Qt::RichText);
          name->setText(q(text).toHtmlEscaped() + QStringLiteral("<br><small>") +
                        extras.join(QStringLiteral("<br>")) + QStringLiteral("</small>"));
        }
        grid->addWidget(name, rowIndex, col);
        grid->setColumnStretch(col, 1);
      } else if (run.size() == 1) {
        grid->addWidget(cellLabel(table, facts.cell(run[0].key, line, i), run[0].key, false),
                        rowIndex, col);
      } else {
        auto* pair = new QWidget(table);
        auto* cells = new QHBoxLayout(pair);
        cells->setContentsMargins(0, 0, 0, 0);
        for (const TableColumn& c : run) {
          auto* cell = cellLabel(pair, facts.cell(c.key, line, i), c.key, false);
          cell->setFixedWidth(80);
          cells->addWidget(cell);
        }
        grid->addWidget(pair, rowIndex, col);
      }
      ++col;
    }
    ++rowIndex;
  }
  scroll->setWidget(table);
  // Tall enough for every row and the sideways scroll bar: only the width scrolls.
  scroll->setMinimumHeight(table->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height() + 4);
  return scroll;
}

QWidget* BillScreen::actionRow(const BillDetail& detail, const BillActions& actions,
                               QWidget* parent) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const Invoice& inv = detail.summary.invoice;
  auto* row = new QWidget(parent);
  auto* flow = new FlowLayout(row, 12, 12);
  auto add = [&](const char* key, const std::string& text, QStyle::StandardPixmap icon,
                 const char* look, std::function<void()> run) {
    auto* button = actionButton(row, QLatin1String(key), text, icon, look);
    connect(button, &QPushButton::clicked, this, std::move(run));
    flow->addWidget(button);
    return button;
  };
  if (actions.share())
    add("bill-share", t.share(), QStyle::SP_DialogSaveButton, nullptr, [this] { share(); });
  if (actions.print())
    add("bill-print", t.print(), QStyle::SP_DialogApplyButton, "outlined", [this] { print(); });
  add("bill-preview", t.bgPreview(), QStyle::SP_FileDialogContentsView, "outlined",
      [this, detail] { preview(detail); });
  if (actions.edit()) {
    add("edit-bill", t.edit(), QStyle::SP_FileDialogDetailedView, "outlined",
        [this] { go("/bill/" + billId_ + "/edit"); });
  }
  if (actions.versions()) {
    add("bill-versions", t.earlierVersions(inv.version - 1), QStyle::SP_FileDialogBack, "text",
        [this] { showBillVersions(this, container_, billId_); });
  }
  if (actions.orderButton()) flow->addWidget(new OrderBillButton(container_, billId_, row));
  if (actions.makeBill()) {
    const bool supplier = inv.type == "purchase_order";
    add("make-bill", supplier ? t.makeSupplierBill() : t.makeBill(), QStyle::SP_FileIcon, "tonal",
        [this, supplier] { go((supplier ? "/purchase/new?from=" : "/bill/new?from=") + billId_); });
  }
  if (actions.makeSaleOrder()) {
    add("make-sale-order", t.makeSaleOrder(), QStyle::SP_FileIcon, "outlined",
        [this] { go("/sale-order/new?from=" + billId_); });
  }
  if (actions.goodsReturn()) {
    add("customer-return", actions.purchase() ? t.returnToSupplier() : t.customerReturn(),
        QStyle::SP_ArrowBack, "outlined", [this] { go("/return/" + billId_); });
  }
  if (actions.sourceBill()) {
    const std::string source = *inv.sourceDocumentId;
    add("bill-source", detail.summary.sourceNumber.value_or(t.bill()), QStyle::SP_FileIcon, "text",
        [this, source] { go("/bill/" + source); });
  }
  if (actions.payment()) {
    const bool isIn = !actions.purchase();
    const std::string partyId = *inv.partyId;
    add("bill-payment", isIn ? t.receivePayment() : t.payOut(), QStyle::SP_DialogYesButton,
        "outlined", [this, isIn, partyId] {
          container_.read(recordPaymentProvider)(container_, this, isIn, partyId, billId_);
        });
  }
  if (actions.cancel()) {
    add("cancel-bill", t.cancelBill(), QStyle::SP_BrowserStop, "text", [this, detail] {
      askCancel(detail);
    })->setStyleSheet(QStringLiteral("color: %1;").arg(lossRed().name()));
  }
  if (actions.remove()) {
    add("delete-bill", t.deleteBill(), QStyle::SP_TrashIcon, "text", [this, detail] {
      askDelete(detail);
    })->setStyleSheet(QStringLiteral("color: %1;").arg(lossRed().name()));
  }
  return row;
}

void BillScreen::share() { shareSavedBill(container_, pageContextOf(this), billId_); }

void BillScreen::print() { printSavedBill(container_, pageContextOf(this), billId_); }

void BillScreen::preview(const BillDetail& detail) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const PreviewActions buttons = [t](QWidget*) {
    return std::vector<PreviewButton>{
        {q(t.close()), QStringLiteral("bill-preview-close"), QVariant()},
        {q(t.share()), QStringLiteral("bill-preview-share"), QStringLiteral("share")},
        {q(t.print()), QStringLiteral("bill-preview-print"), QStringLiteral("print")}};
  };
  QPointer<BillScreen> page(this);
  previewSavedBill(container_, pageContextOf(this), billId_, buttons, q(detail.summary.number), {},
                   [page](std::optional<QVariant> result) {
                     if (!page || !result || !result->isValid()) return;
                     const QString chosen = result->toString();
                     if (chosen == QLatin1String("share")) page->share();
                     if (chosen == QLatin1String("print")) page->print();
                   });
}

void BillScreen::askCancel(const BillDetail& detail) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  auto* reason = new QLineEdit();
  reason->setObjectName(QStringLiteral("cancel-reason"));
  reason->setPlaceholderText(q(t.cancelReason()));
  QPointer<QLineEdit> field(reason);
  const std::string id = detail.summary.invoice.id;
  askBillQuestion(this, t.cancelBill(), t.cancelConfirm(), std::nullopt, reason, t.keepBill(),
                  t.cancelBill(), QStringLiteral("cancel-bill-confirm"),
                  [this, field, id](bool yes) {
                    if (!yes) return;
                    const std::string text = field ? field->text().trimmed().toStdString() : "";
                    runChange(this, container_,
                              [id, text](BillingRepository& r) { r.cancelBill(id, text); }, {});
                  });
}

void BillScreen::askDelete(const BillDetail& detail) {
  const std::string id = detail.summary.invoice.id;
  const std::string number = detail.summary.number;
  const std::string period = detail.summary.invoice.invoiceDate.substr(0, 7);
  auto mark = pendingOpenOf(*this, "delete-bill").begin();
  if (!mark) return;
  QPointer<BillScreen> page(this);
  try {
    auto database = container_.read(databaseProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [database, period] {
              return !database
                          ->select(database->gstFilings(),
                                   "WHERE deleted_at IS NULL AND period = ?", {period})
                          .empty();
            },
            [page, id, number, mark](BackgroundResult<bool>& filed) {
              if (!page) return;
              if (!filed.ok()) return showError(page, filed.error());
              const AppLocalizations t = TextScope::ofOrEnglish(page);
              askBillQuestion(
                  page, t.deleteBillTitle(number), t.deleteBillHint(),
                  filed.value() ? std::optional<std::string>(t.deleteBillFiled()) : std::nullopt,
                  nullptr, t.keepBill(), t.deleteBill(), QStringLiteral("delete-bill-confirm"),
                  [page, id, number](bool yes) {
                    if (!yes || !page) return;
                    runChange(
                        page, page->container_, [id](BillingRepository& r) { r.deleteBill(id); },
                        [page, number] {
                          showMessage(page, q(TextScope::ofOrEnglish(page).billDeleted(number)));
                        });
                  });
            },
            this);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

void BillScreen::restore(const BillDetail& detail) {
  const std::string id = detail.summary.invoice.id;
  const std::string number = detail.summary.number;
  QPointer<BillScreen> page(this);
  runChange(
      this, container_, [id](BillingRepository& r) { r.restoreBill(id); },
      [page, number] { showMessage(page, q(TextScope::ofOrEnglish(page).binRestored(number))); });
}

void BillScreen::go(const std::string& path) { container_.read(routerProvider)->push(path); }

}  // namespace morvane
