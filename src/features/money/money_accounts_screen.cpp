// The page's widgets are made once; every change of the places, the write permission or the
// rights sets their texts in place and the places follow by key in one list, so a payment
// landing in an account keeps the page's scroll and the current place.
#include "features/money/money_accounts_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"
#include "features/money/account_picker.h"
#include "features/money/money_account_dialogs.h"
#include "features/money/money_widgets.h"
#include "features/parties/page_column.h"

namespace morvane {

namespace {
// Fills a page of widgets, made once, from the money places, the write permission and the person's
// rights. The constructor builds the widgets, starts listening and calls follow(), which hands the
// access to the model and ends in redraw(). There the model gets the loaded places and they become
// rows, whose keys come back with a click and are turned into places again by placeOf(). Clicks
// end in a route or in one of the open methods, whose dialogs hand their checked form to
// runMoneyWrite.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The list's icons: a cash place, a bank place, an account's menu.
constexpr int kMenuIcon = 2;

// An account is keyed by its id, so "a1" gives "place-a1"; a general place has no id and falls
// back to its kind, as in "place-cash". Redraws and clicks both rely on the key staying the same
// for the same place.
std::string placeKey(const MoneyAccountBalance& place) {
  return "place-" + (place.id ? *place.id : place.kind);
}

// open() returns at once and the dialog deletes itself when closed, so what its callbacks use must
// be captured by value or outlive it.
template <class Dialog>
void openDialog(Dialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

// The last return takes whatever key is left, so a new key in the model's menu needs a branch here
// as well as in the pressed handler of build().
std::string choiceText(const AppLocalizations& t, const std::string& key) {
  if (key == "correctBalance") return t.correctBalance();
  if (key == "renameAccount") return t.renameAccount();
  return t.removeAccount();
}
}  // namespace

// build() has to come before follow(), because the first redraw writes into the widgets it makes.
MoneyAccountsScreen::MoneyAccountsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("money-accounts-screen"));
  const PageBody body = addPageBody(this, true);
  content_ = body.content;
  build(body.rows);
  add_ = addFab(body.fabRow, QStringLiteral("addAccount"), QString(), [this] { openAdd(); });

  // New places leave the access as it was, so a redraw is enough; the other two watches go through
  // follow() to refresh the access first.
  placesWatch_ = container_.listen(moneyAccountsProvider, [this] { redraw(); });
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { follow(); });
  follow();
}

void MoneyAccountsScreen::build(QVBoxLayout* rows) {
  title_ = styledLabel(content_, QString(), "titleLarge");
  rows->addWidget(title_);
  // Stays in the column between the title and the total, so a spinner or an error appears there
  // without moving the widgets that are kept.
  state_ = new QVBoxLayout();
  rows->addLayout(state_);

  total_ = new QFrame(content_);
  total_->setObjectName(QStringLiteral("money-total"));
  total_->setProperty("card", true);
  auto* totalLine = new QHBoxLayout(total_);
  totalLabel_ = styledLabel(total_, QString());
  totalLine->addWidget(totalLabel_, 1);
  totalValue_ = boldLabel(total_, QString(), "headlineSmall");
  totalValue_->setObjectName(QStringLiteral("money-total-value"));
  totalLine->addWidget(totalValue_);
  rows->addWidget(total_);

  move_ = new QPushButton(content_);
  move_->setObjectName(QStringLiteral("moveMoney"));
  move_->setProperty("variant", QStringLiteral("text"));
  move_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(move_, &QPushButton::clicked, this, [this] { openMove(); });
  rows->addWidget(move_, 0, Qt::AlignLeft);

  places_ = new FaceList(content_);
  places_->setObjectName(QStringLiteral("money-places"));
  // The order matters: redraw() picks 0 for cash and 1 for other kinds, and kMenuIcon points at
  // the third.
  places_->setIcons({style()->standardIcon(QStyle::SP_DialogYesButton),
                     style()->standardIcon(QStyle::SP_DriveHDIcon),
                     style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)});
  connect(places_, &FaceList::opened, this, [this](const std::string& key) {
    if (const MoneyAccountBalance* place = placeOf(key))
      container_.read(routerProvider)->push(MoneyAccountsModel::passbookRoute(*place));
  });
  connect(places_, &FaceList::pressed, this,
          [this](const std::string& key, const std::string& choice) {
            const MoneyAccountBalance* found = placeOf(key);
            if (!found) return;
            // A copy, because placeOf() points into the model's list, which the next setPlaces()
            // replaces.
            const MoneyAccountBalance place = *found;
            if (choice == "correctBalance")
              openCorrect(place);
            else if (choice == "renameAccount")
              openRename(place);
            else if (choice == "removeAccount")
              remove(place);
          });
  rows->addWidget(places_);
  rows->addStretch(1);
}

// Builds the key anew for the comparison, so it must go through placeKey() as the rows do. The
// pointer holds until the model gets new places; a key whose place is gone gives null and the
// click does nothing.
const MoneyAccountBalance* MoneyAccountsScreen::placeOf(const std::string& key) const {
  for (const auto& place : model_.places())
    if (placeKey(place) == key) return &place;
  return nullptr;
}

// The language may have changed since the last drawing; with the same language there is nothing to
// set again.
void MoneyAccountsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

// The access is set first, since the redraw takes the buttons' visibility and the cards' menus
// from it.
void MoneyAccountsScreen::follow() {
  model_.setAccess(container_.read(canWriteProvider), container_.read(rightsProvider));
  redraw();
}

void MoneyAccountsScreen::redraw() {
  // Emptied on each run, otherwise spinners and errors of earlier runs would pile up.
  clearColumn(state_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  title_->setText(q(t.moneyAccounts()));
  add_->setText(q(t.addAccount()));
  move_->setText(q(t.moveMoney()));

  const auto value = container_.read(moneyAccountsProvider);
  const auto* places = loadedOrPlaceholder(state_, value, content_);
  total_->setVisible(places != nullptr);
  move_->setVisible(places && model_.canChange());
  add_->setVisible(places && model_.canChange());
  places_->setVisible(places != nullptr);
  // Without places the rows go too, so no card stays under the spinner or the error.
  if (!places) {
    places_->setFaces({});
    return;
  }
  // Must precede total() and the loop, which both read the places from the model.
  model_.setPlaces(*places);
  totalLabel_->setText(q(t.total()));
  totalValue_->setText(q(Money(model_.total()).format()));

  std::vector<RowFace> faces;
  faces.reserve(model_.places().size());
  for (const auto& place : model_.places()) {
    RowFace face;
    face.key = placeKey(place);
    face.card = true;
    face.icon = place.kind == "cash" ? 0 : 1;
    face.title = q(accountLabel(t, place));
    if (place.upi && !place.upi->empty()) face.lines.push_back(q("UPI " + *place.upi));
    face.figure = q(Money(place.balancePaise).format());
    face.figureBold = true;
    // An empty menu means no button at all, which is how the cards look to a person who may not
    // change.
    if (const auto entries = model_.menuOf(place); !entries.empty()) {
      // The menu's button shows a mark of its own and names what it offers.
      RowButton menu{"place-menu", QString(), kMenuIcon, QString(), {}};
      QStringList offered;
      for (const auto& key : entries) {
        // The key comes back as the choice in the pressed handler; the text is for display and for
        // the tooltip.
        menu.choices.push_back({key, q(choiceText(t, key))});
        offered << menu.choices.back().text;
      }
      menu.toolTip = offered.join(QStringLiteral(" \u00b7 "));
      face.buttons.push_back(std::move(menu));
    }
    faces.push_back(std::move(face));
  }
  places_->setFaces(std::move(faces));
}

void MoneyAccountsScreen::openAdd() {
  // The button is hidden without the right, but this method is public and so checks for itself.
  if (!model_.canChange()) return;
  openDialog(new AddAccountDialog(this, [this](const NewMoneyAccount& account,
                                               std::function<void(bool)> done) {
    // The write runs off the UI thread, so the lambda holds its own copy of the account.
    runMoneyWrite(
        this, container_, [account](BillingRepository& r) { MoneyAccountsModel::add(r, account); },
        std::move(done));
  }));
}

void MoneyAccountsScreen::openMove() {
  // The dialog starts from the first place, so it needs at least one.
  if (!model_.canChange() || model_.places().empty()) return;
  openDialog(new MoveMoneyDialog(
      this, model_.places(), [this](const MoneyMove& move, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_, [move](BillingRepository& r) { MoneyAccountsModel::move(r, move); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::openCorrect(const MoneyAccountBalance& place) {
  if (!model_.canChange()) return;
  openDialog(new CorrectBalanceDialog(
      this, place, [this](const BalanceCorrection& correction, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_,
            [correction](BillingRepository& r) { MoneyAccountsModel::correct(r, correction); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::openRename(const MoneyAccountBalance& place) {
  // A general place has no id, hence no account record to rename.
  if (!model_.canChange() || !place.id) return;
  // Taken out now, as the callback runs after this call has returned and the reference may be
  // gone.
  const std::string id = *place.id;
  openDialog(new RenameAccountDialog(
      this, place.name.value_or(""),
      [this, id](const std::string& name, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_,
            [id, name](BillingRepository& r) { MoneyAccountsModel::rename(r, id, name); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::remove(const MoneyAccountBalance& place) {
  // No form to fill in here: the write starts directly, with an empty function where the dialogs
  // pass their done callback.
  if (!model_.canChange() || !place.id) return;
  const std::string id = *place.id;
  runMoneyWrite(this, container_, [id](BillingRepository& r) { MoneyAccountsModel::remove(r, id); },
                {});
}

}  // namespace morvane
