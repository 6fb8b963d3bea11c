// Building the hub's tiles from the model's rows. The whole list is rebuilt on every
// change it watches; the search field stays, so typing is never interrupted.
// Before any Qt header: the sync engine has a member named emit.
#include "app/business/sync_providers.h"

#include "features/settings/settings_screen.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "core/time/business_date.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "features/business/business_chooser.h"
#include "features/settings/device_tiles.h"
#include "features/settings/profile_dialog.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

template <class T>
T valueOr(const AsyncValue<T>& value, T fallback) {
  if (const auto* v = value.valueOrNull()) return *v;
  return fallback;
}

const char* keyOf(HubTile tile) {
  switch (tile) {
    case HubTile::profile:
      return "businessProfile";
    case HubTile::paymentTerms:
      return "paymentTerms";
    case HubTile::productSettings:
      return "productSettings";
    case HubTile::backup:
      return "backupTitle";
    case HubTile::billHistory:
      return "rBillHistory";
    case HubTile::gstFiled:
      return "gstFiledTitle";
    case HubTile::closeYear:
      return "closeYearTitle";
    case HubTile::syncNow:
      return "syncNow";
    case HubTile::needsAttention:
      return "needsAttention";
    case HubTile::language:
      return "language";
    case HubTile::theme:
      return "theme";
    case HubTile::barcodeScanner:
      return "barcodeScanner";
    case HubTile::scaleLabels:
      return "scaleTitle";
    case HubTile::printing:
      return "printing";
    case HubTile::errorReport:
      return "errReportTitle";
    case HubTile::transactions:
      return "trTitle";
    case HubTile::firms:
      return "firmsGodownsTitle";
    case HubTile::godowns:
      return "godownsTitle";
    case HubTile::loyalty:
      return "loyaltyTitle";
    case HubTile::recycleBin:
      return "binTitle";
    case HubTile::taxes:
      return "tgTitle";
    case HubTile::printSetup:
      return "psTitle";
    case HubTile::users:
      return "users";
    case HubTile::devices:
      return "devices";
    case HubTile::switchBusiness:
      return "switchBusiness";
    case HubTile::logout:
      return "logout";
    case HubTile::divider:
      return "divider";
    case HubTile::noResults:
      return "noResults";
  }
  return "";
}

}  // namespace

const Provider<HubSessionActions> hubSessionActionsProvider(
    "hubSessionActionsProvider", [](Ref& ref) {
      ProviderContainer* c = &ref.container();
      HubSessionActions actions;
      actions.setLocale = [c](const std::string& code) {
        c->notifier(sessionProvider)
            .call<void>([code](SessionService& s) { s.setLocale(code); },
                        [](BackgroundResult<void>&) {});
      };
      actions.logout = [c] {
        c->notifier(sessionProvider)
            .call<void>([](SessionService& s) { s.logout(); }, [](BackgroundResult<void>&) {});
      };
      return actions;
    });

SettingsScreen::SettingsScreen(ProviderContainer& container, std::string query, QWidget* parent)
    : QWidget(parent), container_(container), query_(std::move(query)) {
  setObjectName("SettingsScreen");
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  auto* title = new QLabel(body);
  title->setObjectName("settings");
  title->setProperty("role", "headline");
  column->addWidget(title);
  search_ = new QLineEdit(q(query_), body);
  search_->setObjectName("searchSettings");
  search_->setClearButtonEnabled(true);
  column->addWidget(search_);
  list_ = new QWidget(body);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  column->addWidget(list_);
  column->addStretch(1);
  scroll->setWidget(new Narrow(body, 640, scroll));
  outer->addWidget(scroll);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    query_ = text.toStdString();
    rebuild();
  });

  auto again = [this] { rebuild(); };
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  if (container_.read(syncAvailableProvider)) {
    watches_.push_back(container_.listen(pendingProvider, again));
    watches_.push_back(container_.listen(rejectionsProvider, again));
    watches_.push_back(container_.listen(syncStatusProvider, again));
  }
  rebuild();
}

void SettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && listLayout_) rebuild();
}

// A page made by its route is placed under the text scope only when it is shown.
void SettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!built_) rebuild();
}

HubInputs SettingsScreen::inputs() const {
  HubInputs in;
  in.business = valueOr(container_.read(businessProvider), std::optional<BusinessData>());
  in.rights = container_.read(rightsProvider);
  in.editRights = container_.read(editRightsProvider);
  in.canWrite = container_.read(canWriteProvider);
  in.syncs = container_.read(syncAvailableProvider);
  if (in.syncs) {
    in.pending = valueOr(container_.read(pendingProvider), std::int64_t{0});
    in.rejections = valueOr(container_.read(rejectionsProvider), std::vector<SyncRejection>());
    const auto status = container_.read(syncStatusProvider);
    if (const auto* s = status.valueOrNull(); s && s->lastSynced) {
      in.lastSyncedTime = BusinessDate::timeOf(*s->lastSynced);
    }
  }
  if (const auto session = loadedSession(container_.read(sessionProvider))) {
    if (const auto* user = session->activeUser()) {
      in.localOnly = user->isLocalOnly();
      in.userName = user->name;
      in.userPhone = user->phone;
    }
  }
  return in;
}

void SettingsScreen::rebuild() {
  const auto* scope = TextScope::find(this);
  if (!scope) return;
  built_ = true;
  const auto& t = scope->texts();
  findChild<QLabel*>("settings")->setText(q(t.settings()));
  search_->setPlaceholderText(q(t.searchSettings()));
  const HubInputs in = inputs();
  pendingSeen_ = in.pending;
  rows_ = SettingsHubModel(t).rows(in, query_);
  while (auto* item = listLayout_->takeAt(0)) {
    if (auto* w = item->widget()) w->deleteLater();
    delete item;
  }
  for (const auto& row : rows_) listLayout_->addWidget(tileFor(row));
}

QWidget* SettingsScreen::tileFor(const HubRow& row) {
  const auto& t = TextScope::of(this);
  switch (row.tile) {
    case HubTile::divider: {
      auto* line = new QFrame(list_);
      line->setFrameShape(QFrame::HLine);
      line->setObjectName("divider");
      return line;
    }
    case HubTile::noResults: {
      auto* label = new QLabel(q(row.title), list_);
      label->setObjectName("noResults");
      label->setContentsMargins(16, 24, 16, 24);
      return label;
    }
    case HubTile::language: {
      auto* holder = new QWidget(list_);
      auto* line = new QHBoxLayout(holder);
      line->addWidget(new QLabel(q(row.title), holder), 1);
      auto* choice = new QComboBox(holder);
      choice->setObjectName("language");
      const auto session = loadedSession(container_.read(sessionProvider));
      const std::string current = session && !session->locale.empty() ? session->locale : "en";
      for (const auto& l : kHubLanguages) {
        choice->addItem(QString::fromUtf8(l.name), QString::fromUtf8(l.code));
        if (current == l.code) choice->setCurrentIndex(choice->count() - 1);
      }
      connect(choice, &QComboBox::activated, this, [this, choice](int index) {
        const std::string code = choice->itemData(index).toString().toStdString();
        container_.read(hubSessionActionsProvider).setLocale(code);
      });
      line->addWidget(choice);
      return holder;
    }
    case HubTile::theme:
      return new ThemeSettingsTile(
          container_, [this] { container_.read(routerProvider)->push("/settings/theme"); }, list_);
    case HubTile::barcodeScanner:
      return new BarcodeScannerTile(container_, list_);
    case HubTile::scaleLabels:
      return new ScaleLabelsTile(container_, list_);
    case HubTile::printing:
      return new PrintSettingsTile(container_, list_);
    default:
      break;
  }
  if (row.tile == HubTile::needsAttention) return attentionTile(row);
  auto* tile = new SettingsTileButton(list_);
  tile->setObjectName(keyOf(row.tile));
  tile->setTexts(row.title, row.subtitle);
  if (row.tile == HubTile::profile || row.tile == HubTile::paymentTerms) {
    tile->setEnabled(row.editable);
    if (row.editable && row.tile == HubTile::profile) tile->setToolTip(q(t.businessProfile()));
  }
  connect(tile, &QPushButton::clicked, this, [this, row] { tap(row); });
  return tile;
}

// The tile and, while it is open, one dense row per refused operation under it.
QWidget* SettingsScreen::attentionTile(const HubRow& row) {
  auto* holder = new QWidget(list_);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* tile = new SettingsTileButton(holder);
  tile->setObjectName(keyOf(row.tile));
  tile->setTexts(row.title, row.subtitle);
  tile->setCheckable(true);
  tile->setChecked(attentionOpen_);
  column->addWidget(tile);
  auto* rows = new QWidget(holder);
  rows->setObjectName("needsAttentionRows");
  auto* rowColumn = new QVBoxLayout(rows);
  rowColumn->setContentsMargins(32, 0, 16, 8);
  for (const auto& r : inputs().rejections) {
    auto* title = new QLabel(q(r.entity + " \u00B7 " + r.opType), rows);
    title->setObjectName("rejection");
    rowColumn->addWidget(title);
    auto* reason = new QLabel(q(r.reason), rows);
    reason->setProperty("role", "small");
    reason->setWordWrap(true);
    rowColumn->addWidget(reason);
  }
  rows->setVisible(attentionOpen_);
  column->addWidget(rows);
  connect(tile, &QPushButton::toggled, this, [this, rows](bool open) {
    attentionOpen_ = open;
    rows->setVisible(open);
  });
  return holder;
}

void SettingsScreen::tap(const HubRow& row) {
  if (!row.route.empty()) {
    container_.read(routerProvider)->push(row.route);
    return;
  }
  switch (row.tile) {
    case HubTile::profile:
    case HubTile::paymentTerms: {
      if (!row.editable) return;
      const auto business = inputs().business;
      if (!business) return;
      if (row.tile == HubTile::paymentTerms) {
        choosePaymentTerms(this, container_, business->paymentTermsDays);
        return;
      }
      auto* dialog = new ProfileDialog(container_, *business, this);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
      return;
    }
    case HubTile::syncNow:
      try {
        (void)container_.read(syncEngineProvider)->syncNow();
      } catch (const std::exception& error) {
        showError(this, error);
      }
      return;
    case HubTile::switchBusiness:
      showSwitchBusiness(container_, this);
      return;
    case HubTile::logout:
      askLogout();
      return;
    default:
      return;
  }
}

void SettingsScreen::askLogout() {
  const auto& t = TextScope::of(this);
  auto* dialog = new QDialog(this);
  dialog->setObjectName("logoutQuestion");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(dialog);
  auto* text = new QLabel(q(SettingsHubModel(t).logoutQuestion(pendingSeen_)), dialog);
  text->setObjectName("logoutText");
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new QPushButton(q(t.cancel()), dialog);
  cancel->setObjectName("cancel");
  auto* confirm = new QPushButton(q(t.logout()), dialog);
  confirm->setObjectName("logout");
  confirm->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  connect(dialog, &QDialog::accepted, this,
          [this] { container_.read(hubSessionActionsProvider).logout(); });
  dialog->open();
}

}  // namespace morvane
