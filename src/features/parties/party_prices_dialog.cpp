// A list still loading or failed counts as empty here; only the CSV's writing and sharing
// can fail, and that shows on the page under the dialog.
#include "features/parties/party_prices_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/page_column.h"
#include "features/parties/party_page_rights.h"
#include "features/parties/party_prices_dialog_model.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

template <class T>
T valueOr(const AsyncValue<T>& value) {
  const T* v = value.valueOrNull();
  return v ? *v : T{};
}

}  // namespace

QDialog* showPartyPrices(QWidget* context, ProviderContainer& container,
                         const std::string& partyName, const std::string& partyId) {
  auto* dialog = new PartyPricesDialog(container, partyName, partyId, context);
  dialog->open();
  return dialog;
}

PartyPricesDialog::PartyPricesDialog(ProviderContainer& container, std::string partyName,
                                     std::string partyId, QWidget* parent)
    : QDialog(parent),
      container_(container),
      partyName_(std::move(partyName)),
      partyId_(std::move(partyId)) {
  setObjectName(QStringLiteral("party-prices-dialog"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  list->setFixedWidth(480);
  content_ = new QVBoxLayout(list);
  scroll->setWidget(list);
  scroll->setMinimumSize(list->width() + 24, 320);
  column->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout();
  setPrices_ = dialogButton(this, QStringLiteral("party-prices-set"), QString(), "text");
  setPrices_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  connect(setPrices_, &QPushButton::clicked, this, [this] {
    const std::string path = "/items/party-prices?party=" + partyId_;
    ProviderContainer& c = container_;
    close();
    if (auto router = c.read(routerProvider)) router->push(path);
  });
  actions->addWidget(setPrices_);
  csv_ = dialogButton(this, QStringLiteral("party-prices-csv"), QString(), "text");
  csv_->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  connect(csv_, &QPushButton::clicked, this, [this] { shareCsv(); });
  actions->addWidget(csv_);
  actions->addStretch(1);
  auto* done = dialogButton(this, QStringLiteral("party-prices-done"), QString());
  done->setText(q(TextScope::ofOrEnglish(parent).done()));
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  actions->addWidget(done);
  column->addLayout(actions);

  auto again = [this] { redraw(); };
  watches_.push_back(
      container_.listen(partyLastPricesProvider(PartyPricesKey{partyId_, false}), again));
  watches_.push_back(
      container_.listen(partyLastPricesProvider(PartyPricesKey{partyId_, true}), again));
  watches_.push_back(container_.listen(partyOwnPricesProvider(partyId_), again));
  watches_.push_back(container_.listen(partyPricesOnProvider, again));
  watches_.push_back(container_.listen(itemsProvider(std::string()), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  redraw();
}

PartyPricesDialogModel PartyPricesDialog::model() const {
  PartyPricesInput in;
  in.partyName = partyName_;
  in.rights = container_.read(rightsProvider);
  in.editRights = container_.read(editRightsProvider);
  in.partyPricesOn = container_.read(partyPricesOnProvider);
  in.lastSale = valueOr(container_.read(partyLastPricesProvider(PartyPricesKey{partyId_, false})));
  if (holdsAnyRight(in.rights, {"purchases"}))
    in.lastPurchase =
        valueOr(container_.read(partyLastPricesProvider(PartyPricesKey{partyId_, true})));
  if (in.partyPricesOn) {
    in.ownPrices = valueOr(container_.read(partyOwnPricesProvider(partyId_)));
    in.items = valueOr(container_.read(itemsProvider(std::string())));
  }
  return PartyPricesDialogModel(std::move(in));
}

void PartyPricesDialog::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(parentWidget());
  const PartyPricesDialogModel m = model();
  setWindowTitle(q(m.title(t)));
  setPrices_->setText(q(t.ppSetPrices()));
  setPrices_->setVisible(m.showsSetPrices());
  csv_->setText(q(t.shareCsv()));
  csv_->setEnabled(m.sharesCsv());
  clearColumn(content_);
  QWidget* holder = content_->parentWidget();
  if (m.empty()) {
    auto* none = new QLabel(q(t.noPricesYet()), holder);
    none->setObjectName(QStringLiteral("party-prices-none"));
    content_->addWidget(none);
    return;
  }
  for (const PartyPricesEntry& entry : m.entries(t)) {
    if (entry.heading) {
      auto* heading = new QLabel(q(*entry.heading), holder);
      heading->setObjectName(QStringLiteral("party-prices-heading"));
      heading->setProperty("textStyle", QStringLiteral("titleSmall"));
      content_->addWidget(heading);
      continue;
    }
    const LastPrice& line = *entry.line;
    auto* row = new QWidget(holder);
    row->setObjectName(QStringLiteral("party-prices-line"));
    auto* layout = new QHBoxLayout(row);
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(q(line.itemName), row);
    name->setObjectName(QStringLiteral("party-prices-name"));
    texts->addWidget(name);
    auto* sub = new QLabel(q(PartyPricesDialogModel::subtitle(t, line)), row);
    sub->setObjectName(QStringLiteral("party-prices-subtitle"));
    sub->setProperty("textStyle", QStringLiteral("bodySmall"));
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    auto* price = new QLabel(q(Money(line.pricePaise).format()), row);
    price->setObjectName(QStringLiteral("party-prices-price"));
    layout->addWidget(price);
    content_->addWidget(row);
  }
  content_->addStretch(1);
}

void PartyPricesDialog::shareCsv() {
  try {
    const PartyPricesDialogModel m = model();
    const QByteArray bytes = m.csv(businessToday(container_));
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    // The question opens over this dialog, which stays open.
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                TextScope::ofOrEnglish(this), bytes, QStringLiteral("text/csv"),
                q(m.csvFileName()));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
