// Drawing the hub's tiles from the model's rows. A tile is made the first time its row
// shows and kept by the row's key; every later change sets its texts in place. The
// search field stays, so typing is never interrupted.
// Before any Qt header: the sync engine has a member named emit.
#include "app/business/sync_providers.h"

#include "features/settings/settings_screen.h"

#include <QAbstractItemView>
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

#include <algorithm>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "core/time/business_date.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/retire_later.h"
#include "features/business/business_chooser.h"
#include "features/settings/device_tiles.h"
#include "features/settings/profile_dialog.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Gives the value the provider holds, or the fallback while it has none, so that refresh() can
// draw rows before everything has loaded.
template <class T>
T valueOr(const AsyncValue<T>& value, T fallback) {
  if (const auto* v = value.valueOrNull()) return *v;
  return fallback;
}

// The result serves as the key in tiles_ and, for the button tiles, as the object name. Two tiles
// with the same key would share one widget, so each needs its own; only dividers repeat, and
// refresh() numbers those. The switch has no default, which lets the compiler warn when a new tile
// is left out.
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
      // Both actions run long after this function has returned, so they keep the container's
      // address and not the ref. The container must outlive them.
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

// Builds the parts that stay for the life of the page: headline, search field and an empty list.
// The tiles come from refresh(), which also sets the texts of the headline and the search hint.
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
  // The starting query is put in before textChanged is connected, so it does not set off a refresh
  // while the list is still being built.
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
    refresh();
  });

  // Every watched change takes the same full path through refresh(), so no listener has to know
  // which rows its value touches.
  auto again = [this] { refresh(); };
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(sessionProvider, again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  // The sync providers are listened to only where sync is available; inputs() keeps to the same
  // condition before it reads them.
  if (container_.read(syncAvailableProvider)) {
    watches_.push_back(container_.listen(pendingProvider, again));
    watches_.push_back(container_.listen(rejectionsProvider, again));
    watches_.push_back(container_.listen(syncStatusProvider, again));
  }
  // Does nothing when the page has no text scope above it yet; showEvent() then makes the first
  // build.
  refresh();
}

void SettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change event can come before the constructor has made the list, hence the check of
  // listLayout_.
  if (event->type() == QEvent::LanguageChange && listLayout_) refresh();
}

// A page made by its route is placed under the text scope only when it is shown.
void SettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // built_ is set only once refresh() has found a text scope, so a first attempt that came too
  // early is repeated here, and later shows do not draw again.
  if (!built_) refresh();
}

// Takes one snapshot of all the providers for the model. What has not loaded keeps the defaults of
// HubInputs: no business, nothing pending, no rejections, no sync time.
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
  // Without a loaded session or an active user, localOnly stays false and the name and phone stay
  // empty.
  if (const auto session = loadedSession(container_.read(sessionProvider))) {
    if (const auto* user = session->activeUser()) {
      in.localOnly = user->isLocalOnly();
      in.userName = user->name;
      in.userPhone = user->phone;
    }
  }
  return in;
}

// The single path from state to screen: inputs() is read, the model turns it into rows_, each row
// finds or makes its tile, update() fills it, and layOut() sets order and visibility. A retired
// page or one without a text scope is left as it was.
void SettingsScreen::refresh() {
  if (isRetired(*this)) return;
  const auto* scope = TextScope::find(this);
  if (!scope) return;
  built_ = true;
  const auto& t = scope->texts();
  findChild<QLabel*>("settings")->setText(q(t.settings()));
  search_->setPlaceholderText(q(t.searchSettings()));
  const HubInputs in = inputs();
  // Kept for askLogout(), so that the question speaks of the same count the rows were drawn from.
  pendingSeen_ = in.pending;
  rows_ = SettingsHubModel(t).rows(in, query_);
  std::vector<std::string> keys;
  int dividers = 0;
  for (const auto& row : rows_) {
    std::string key = keyOf(row.tile);
    // Dividers are numbered by their place among the shown ones: three of them get divider-0,
    // divider-1 and divider-2. If a search leaves one, it is divider-0 again, whichever it was,
    // which is harmless because all dividers look alike.
    if (row.tile == HubTile::divider) key += "-" + std::to_string(dividers++);
    // The lookup inserts a null pointer for a new key, and the reference lets make() fill that
    // entry directly.
    QWidget*& tile = tiles_[key];
    if (!tile) tile = make(row);
    // Runs for a tile just made as well, because make() does not set the row's texts.
    update(tile, row, in);
    keys.push_back(std::move(key));
  }
  layOut(std::move(keys));
}

// The layout holds the shown tiles only, in the rows' order; it is filled again only when
// that order changes. Tiles the search or the rights hide stay, hidden, for when they
// come back.
void SettingsScreen::layOut(std::vector<std::string> keys) {
  // Deleting a layout item does not delete its widget. The tiles remain children of list_, and the
  // pointers in tiles_ stay valid while the layout is emptied and filled again.
  if (keys != laidOut_) {
    while (QLayoutItem* item = listLayout_->takeAt(0)) delete item;
    for (const auto& key : keys) listLayout_->addWidget(tiles_.at(key));
    laidOut_ = std::move(keys);
  }
  const std::set<std::string> shown(laidOut_.begin(), laidOut_.end());
  for (const auto& [key, tile] : tiles_) {
    // The two sides are equal exactly when the tile is in the wrong state: hidden though its row
    // is shown, or not hidden though its row is gone. isHidden() is asked because isVisible()
    // would also be false while the page itself is not on screen.
    if (tile->isHidden() == shown.contains(key)) tile->setVisible(shown.contains(key));
  }
}

// Makes the widget for a row once, as a child of list_, which owns it. The widget types and object
// names chosen here are what update() casts to and searches for, so the two must change together.
QWidget* SettingsScreen::make(const HubRow& row) {
  switch (row.tile) {
    case HubTile::divider: {
      auto* line = new QFrame(list_);
      line->setFrameShape(QFrame::HLine);
      line->setObjectName("divider");
      return line;
    }
    case HubTile::noResults: {
      auto* label = new QLabel(list_);
      label->setObjectName("noResults");
      label->setContentsMargins(16, 24, 16, 24);
      return label;
    }
    case HubTile::language: {
      auto* holder = new QWidget(list_);
      auto* line = new QHBoxLayout(holder);
      auto* title = new QLabel(holder);
      title->setObjectName("languageTitle");
      line->addWidget(title, 1);
      auto* choice = new QComboBox(holder);
      choice->setObjectName("language");
      for (const auto& l : kHubLanguages)
        choice->addItem(QString::fromUtf8(l.name), QString::fromUtf8(l.code));
      // activated comes only from the person's own choice. The setCurrentIndex() in update() does
      // not send it, so showing the session's language never writes it back to the session.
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
    case HubTile::needsAttention:
      return attentionTile();
    default:
      break;
  }
  auto* tile = new SettingsTileButton(list_);
  tile->setObjectName(keyOf(row.tile));
  // Only the tile's kind is captured, not the row: the button outlives the row it was made from,
  // and tap() looks up the current one.
  connect(tile, &QPushButton::clicked, this, [this, which = row.tile] { tap(which); });
  return tile;
}

// The tile and, while it is open, one dense row per refused operation under it.
QWidget* SettingsScreen::attentionTile() {
  auto* holder = new QWidget(list_);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* tile = new SettingsTileButton(holder);
  tile->setObjectName(keyOf(HubTile::needsAttention));
  tile->setCheckable(true);
  tile->setChecked(attentionOpen_);
  column->addWidget(tile);
  auto* indent = new QVBoxLayout();
  indent->setContentsMargins(32, 0, 16, 8);
  // update() uses rejections_ without a null check. That holds because refresh() makes this tile
  // before it first updates it.
  rejections_ = new FaceList(holder);
  rejections_->setObjectName("needsAttentionRows");
  rejections_->setVisible(attentionOpen_);
  indent->addWidget(rejections_);
  column->addLayout(indent);
  // The open state is kept in attentionOpen_ and the list is only shown or hidden, so its rows are
  // up to date whenever it is opened.
  connect(tile, &QPushButton::toggled, this, [this](bool open) {
    attentionOpen_ = open;
    rejections_->setVisible(open);
  });
  return holder;
}

// Writes the row's current texts and state into a tile that already exists. The casts rely on
// make() having chosen the widget type by the same row.tile.
void SettingsScreen::update(QWidget* tile, const HubRow& row, const HubInputs& in) {
  switch (row.tile) {
    case HubTile::divider:
    case HubTile::theme:
    case HubTile::barcodeScanner:
    case HubTile::scaleLabels:
    case HubTile::printing:
      return;  // the computer's own tiles follow their settings and the language themselves
    case HubTile::noResults:
      static_cast<QLabel*>(tile)->setText(q(row.title));
      return;
    case HubTile::language: {
      tile->findChild<QLabel*>("languageTitle")->setText(q(row.title));
      // The person may be choosing right now; the choice made shows until the session has it.
      auto* choice = tile->findChild<QComboBox*>("language");
      if (choice->hasFocus() || choice->view()->isVisible()) return;
      const auto session = loadedSession(container_.read(sessionProvider));
      // No loaded session, or one with an empty locale, counts as English.
      const std::string current = session && !session->locale.empty() ? session->locale : "en";
      // findData() gives -1 for a locale that is not in kHubLanguages; the box then keeps the
      // choice it has.
      const int at = choice->findData(q(current));
      if (at >= 0 && at != choice->currentIndex()) choice->setCurrentIndex(at);
      return;
    }
    case HubTile::needsAttention: {
      tile->findChild<SettingsTileButton*>(keyOf(row.tile))->setTexts(row.title, row.subtitle);
      std::vector<RowFace> faces;
      for (const auto& r : in.rejections) {
        RowFace face;
        face.key = r.opId;
        // An entity "bill" with the operation "update" reads "bill · update".
        face.title = q(r.entity + " \u00B7 " + r.opType);
        face.lines = {q(r.reason)};
        face.opens = false;
        faces.push_back(std::move(face));
      }
      rejections_->setFaces(std::move(faces));
      return;
    }
    default:
      break;
  }
  auto* button = static_cast<SettingsTileButton*>(tile);
  button->setTexts(row.title, row.subtitle);
  // Only these two tiles are ever disabled. The tooltip is set on each pass, to an empty text
  // where it does not apply, so that losing the right to edit also removes it.
  if (row.tile == HubTile::profile || row.tile == HubTile::paymentTerms) {
    button->setEnabled(row.editable);
    const bool named = row.editable && row.tile == HubTile::profile;
    button->setToolTip(named ? q(TextScope::of(this).businessProfile()) : QString());
  }
}

// Acts on the row as it stands now, not as it was when the tile was made. A route takes
// precedence; the switch below serves the rows without one.
void SettingsScreen::tap(HubTile which) {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [&](const HubRow& r) { return r.tile == which; });
  if (found == rows_.end()) return;
  // A copy, because the actions below can lead to a refresh() that replaces rows_ and would leave
  // the iterator dangling.
  const HubRow row = *found;
  if (!row.route.empty()) {
    container_.read(routerProvider)->push(row.route);
    return;
  }
  switch (row.tile) {
    case HubTile::profile:
    case HubTile::paymentTerms: {
      if (!row.editable) return;
      // Read afresh at the tap, so the dialog starts from the current business; with none loaded
      // the tap does nothing.
      const auto business = inputs().business;
      if (!business) return;
      if (row.tile == HubTile::paymentTerms) {
        choosePaymentTerms(this, container_, business->paymentTermsDays);
        return;
      }
      auto* dialog = new ProfileDialog(container_, *business, this);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
      dialog->open();
      return;
    }
    case HubTile::syncNow:
      // An exception must not leave a slot and pass through Qt's event loop, so what the call
      // throws is shown on the page instead.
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

// The count in the question is the one from the last refresh(), and the text stays as it was when
// the dialog opened.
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
  // The Enter key therefore confirms the log-out, while Escape rejects the dialog.
  confirm->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  // Only accepting logs out. With this as the context object, the connection ends with the page,
  // so the lambda cannot run on a destroyed screen.
  connect(dialog, &QDialog::accepted, this,
          [this] { container_.read(hubSessionActionsProvider).logout(); });
  dialog->open();
}

}  // namespace morvane
