/*
 * Shows the team list and runs the actions started from it. reload moves through loading to loaded
 * or failed, and rebuild replaces the page body for each state. The cards, the add button and the
 * roles button open dialogs on top; a change that succeeds leads back to reload, so the list shows
 * what the server returns and is not patched in place. Requests run on the background runner with
 * a copy of the page model, and their results are handled in callbacks that touch the widgets.
 */
#include "features/settings/users_screen.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/rights_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "data/remote/api_exception.h"
#include "data/session/session_errors.h"
#include "features/settings/roles_dialog.h"
#include "features/settings/team_labels.h"
#include "features/settings/user_dialog.h"
#include "features/settings/your_name_dialog.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Upper limit in pixels for the width of the list; a narrower window still shrinks it.
constexpr int kListWidth = 640;

QToolButton* iconButton(const char* icon, const QString& tip, const std::string& key,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(q(key));
  button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

UsersScreen::UsersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("UsersScreen");
  const auto& t = TextScope::ofOrEnglish(this);
  auto* column = new QVBoxLayout(this);
  auto* head = new QHBoxLayout();
  auto* title = new QLabel(q(t.users()), this);
  title->setProperty("role", "headline");
  head->addWidget(title, 1);
  roles_ = new QPushButton(QIcon::fromTheme("preferences-system"), q(t.rolesTitle()), this);
  roles_->setObjectName("rolesTitle");
  // Both this button and the add button stay hidden until rebuild finds a loaded overview, because
  // their dialogs are built from it.
  roles_->setVisible(false);
  connect(roles_, &QPushButton::clicked, this, [this] { openRoles(); });
  head->addWidget(roles_);
  column->addLayout(head);
  slot_ = new QVBoxLayout();
  column->addLayout(slot_, 1);
  auto* foot = new QHBoxLayout();
  foot->addStretch(1);
  add_ = new QPushButton(QIcon::fromTheme("list-add"), q(t.addUser()), this);
  add_->setObjectName("addUser");
  add_->setVisible(false);
  connect(add_, &QPushButton::clicked, this, [this] { openPerson(std::nullopt); });
  foot->addWidget(add_);
  column->addLayout(foot);

  const auto api = container_.read(serverClientProvider);
  const auto business = container_.read(activeBusinessProvider);
  const auto session = loadedSession(container_.read(sessionProvider));
  // The model needs a server client, an open business and a signed-in user. If one is absent
  // model_ stays empty, and reload shows a failure in place of the list.
  if (api && business && session && session->activeUserId) {
    model_.emplace(api, ApiTenant{business->id, business->deviceId}, *session->activeUserId,
                   container_.read(rightsProvider));
  }
  reload();
}

// Starts a new load and shows the spinner at once. Runs on opening, on Retry and after a change
// has been saved.
void UsersScreen::reload() {
  // Each load takes the next number. If load 2 starts while load 1 is running, the result of load
  // 1 finds generation_ at 2 and is dropped, so an older answer can't overwrite a newer one.
  const int generation = ++generation_;
  load_ = Load::Loading;
  rebuild();
  if (!model_) {
    load_ = Load::Failed;
    // People and roles live on the server: a build without one has none to show.
    error_ = container_.read(serverClientProvider)
                 ? std::make_exception_ptr(ApiException::noConnection())
                 : std::make_exception_ptr(NoServerConfigured());
    rebuild();
    return;
  }
  // The worker gets a copy of the model and doesn't read the screen's members while it waits for
  // the server.
  container_.read(backgroundRunnerProvider)
      ->runInBackground([model = *model_] { return model.load(); },
                        [this, generation](BackgroundResult<TeamOverview>& result) {
                          if (generation != generation_) return;  // a newer load replaced it
                          // value() throws when the load failed, so load_ becomes Loaded only
                          // after the overview has been stored.
                          try {
                            overview_ = result.value();
                            load_ = Load::Loaded;
                          } catch (...) {
                            error_ = std::current_exception();
                            load_ = Load::Failed;
                          }
                          rebuild();
                        },
                        this);
}

// Replaces the body with the one for the present load state. Each branch sets body_ again, so the
// pointer to the old widget is not kept.
void UsersScreen::rebuild() {
  const auto& t = TextScope::ofOrEnglish(this);
  if (body_ != nullptr) {
    // The old body is hidden now and deleted later, because Retry calls this from a button inside
    // that body; deleting it at once would destroy the button during its own click.
    body_->hide();
    slot_->removeWidget(body_);
    body_->deleteLater();
  }
  // An overview from an earlier load may still be there during a reload, so the state is tested as
  // well.
  const bool loaded = load_ == Load::Loaded && overview_;
  roles_->setVisible(loaded && UsersPageModel::showsRoles(*overview_));
  add_->setVisible(loaded);
  if (load_ == Load::Loading) {
    auto* spinner = new Spinner(this);
    spinner->setObjectName("users-spinner");
    body_ = spinner;
    slot_->addWidget(spinner, 1, Qt::AlignCenter);
    return;
  }
  if (load_ == Load::Failed) {
    const bool noServer = hasFailureCode(error_, "no_server_configured");
    QPushButton* retry = nullptr;
    // Without a configured server a new attempt has nothing to call, so no Retry is offered.
    if (!noServer) {
      retry = new QPushButton(q(t.retry()));
      retry->setObjectName("retry");
      connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    }
    auto* empty = new EmptyState(noServer ? q(t.usersNeedServer()) : friendlyError(t, error_),
                                 QIcon::fromTheme(QStringLiteral("network-offline")), retry, this);
    empty->setObjectName("users-error");
    body_ = empty;
    slot_->addWidget(empty, 1);
    return;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(makeList(scroll));
  body_ = scroll;
  slot_->addWidget(scroll, 1);
}

// Builds the hint, the link to everybody's activity when the rights allow it, and one card per
// person in the order of the overview. rebuild calls it only with model_ and overview_ set.
QWidget* UsersScreen::makeList(QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  auto* page = new QWidget(parent);
  auto* outer = new QHBoxLayout(page);
  auto* holder = new QWidget(page);
  holder->setMaximumWidth(kListWidth);
  auto* list = new QVBoxLayout(holder);
  outer->addWidget(holder, 1);
  auto* hint = new QLabel(q(t.usersHint()), holder);
  hint->setWordWrap(true);
  list->addWidget(hint);
  if (model_->showsActivity()) {
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* all =
        new QPushButton(QIcon::fromTheme("document-open-recent"), q(t.seeUserActivity()), holder);
    all->setObjectName("seeUserActivity");
    connect(all, &QPushButton::clicked, this, [this] {
      container_.read(routerProvider)->push(UsersPageModel::activityLocation(nullptr));
    });
    row->addWidget(all);
    list->addLayout(row);
  }
  for (const auto& person : overview_->people) list->addWidget(makeCard(person, holder));
  // Takes up the spare height, so a short list stays at the top.
  list->addStretch(1);
  return page;
}

// The page model decides which buttons and which tap the card gets; this only builds them.
QWidget* UsersScreen::makeCard(const TeamMember& person, QWidget* parent) {
  const auto& t = TextScope::ofOrEnglish(this);
  const PersonCard card = model_->card(t, person);
  auto* frame = new Card(parent);
  // The handlers keep their own copy of the person, since a reload replaces overview_ and a
  // reference into it would dangle. Tap::Nothing matches neither test, so that tap has no effect.
  frame->setOnTap([this, person, tap = card.tap] {
    if (tap == PersonCard::Tap::Edit) openPerson(person);
    if (tap == PersonCard::Tap::Rename) startRenaming(person);
  });
  frame->setObjectName(q("user-" + person.id));
  auto* row = new QHBoxLayout();
  frame->column()->addLayout(row);
  auto* badge = new QLabel(card.owner ? QStringLiteral("★") : QStringLiteral("👤"), frame);
  badge->setObjectName("badge");
  row->addWidget(badge);
  auto* words = new QVBoxLayout();
  words->addWidget(new QLabel(q(card.title), frame));
  auto* sub = new QLabel(q(card.subtitle), frame);
  sub->setProperty("role", "small");
  words->addWidget(sub);
  row->addLayout(words, 1);
  if (card.activity) {
    auto* b =
        iconButton("document-open-recent", q(t.seeUserActivity()), "activity-" + person.id, frame);
    // The address is that of the handler's own copy, and it is used only while the location text
    // is built.
    connect(b, &QToolButton::clicked, this, [this, person] {
      container_.read(routerProvider)->push(UsersPageModel::activityLocation(&person));
    });
    row->addWidget(b);
  }
  if (card.remove) {
    auto* b = iconButton("list-remove", q(t.removeUser()), "remove-" + person.id, frame);
    connect(b, &QToolButton::clicked, this, [this, person] { startRemoval(person); });
    row->addWidget(b);
  }
  if (card.rename) {
    auto* b = iconButton("document-edit", q(t.yourName()), "rename-" + person.id, frame);
    connect(b, &QToolButton::clicked, this, [this, person] { startRenaming(person); });
    row->addWidget(b);
  }
  return frame;
}

// Gives an empty list while the firms have no value; the dialog then hides its firm section.
std::vector<UserDialogModel::FirmChoice> UsersScreen::firmChoices() const {
  std::vector<UserDialogModel::FirmChoice> out;
  const auto value = container_.read(firmsProvider);
  if (const auto* firms = value.valueOrNull()) {
    for (const auto& firm : *firms) out.push_back({firm.id, firm.name});
  }
  return out;
}

// Without a person the dialog adds one, otherwise it changes that person. The dialog's model gets
// a copy of the overview, so a reload behind it doesn't alter what is being edited.
void UsersScreen::openPerson(const std::optional<TeamMember>& person) {
  if (!model_ || !overview_) return;
  auto* dialog = new UserDialog(UserDialogModel(*overview_, person, firmChoices()), model_->api(),
                                model_->tenant(), container_.read(backgroundRunnerProvider), this);
  // open() returns at once, so the dialog deletes itself when closed and reports back through
  // accepted.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this] { reload(); });
  dialog->open();
}

void UsersScreen::openRoles() {
  if (!model_ || !overview_) return;
  auto* dialog = new RolesDialog(RolesDialogModel(*overview_), model_->api(), model_->tenant(),
                                 container_.read(backgroundRunnerProvider), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this] { reload(); });
  dialog->open();
}

// Asks first and sends the removal only when the question is accepted; cancelling closes it
// without a request.
void UsersScreen::startRemoval(const TeamMember& person) {
  if (!model_) return;
  const auto& t = TextScope::ofOrEnglish(this);
  auto* dialog = new QDialog(this);
  dialog->setObjectName("removeUserQuestion");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.removeUser()));
  auto* column = new QVBoxLayout(dialog);
  auto* text = new QLabel(q(UsersPageModel::removeConfirmText(t, person)), dialog);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new QPushButton(q(t.cancel()), dialog);
  cancel->setObjectName("cancel");
  auto* remove = new QPushButton(q(t.removeUser()), dialog);
  remove->setObjectName("removeUser");
  // Enter confirms the removal, and Escape rejects as in any QDialog.
  remove->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(remove, &QPushButton::clicked, dialog, &QDialog::accept);
  connect(dialog, &QDialog::accepted, this, [this, person] {
    container_.read(backgroundRunnerProvider)
        ->runInBackground([model = *model_, person] { model.remove(person); },
                          [this](BackgroundResult<void>& result) {
                            // On a failure the list stays as it is and the error is shown over it;
                            // there is no reload.
                            try {
                              result.value();
                              reload();
                            } catch (...) {
                              showError(this, std::current_exception());
                            }
                          },
                          this);
  });
  dialog->open();
}

// Hands the dialog a callback that sends the typed name, then brings the session and the list up
// to date.
void UsersScreen::startRenaming(const TeamMember& person) {
  if (!model_) return;
  auto* dialog = new YourNameDialog(
      person.name,
      [this, present = person.name](const std::string& name) {
        container_.read(backgroundRunnerProvider)
            ->runInBackground(
                [model = *model_, present, name] { return model.rename(present, name); },
                [this](BackgroundResult<bool>& result) {
                  try {
                    // False means the name was the same and nothing was sent, so neither the
                    // session nor the list needs refreshing.
                    if (!result.value()) return;
                  } catch (...) {
                    showError(this, std::current_exception());
                    return;
                  }
                  // The session is refreshed separately from the team list. The reload below
                  // doesn't wait for it, and a failure here shows an error without stopping the
                  // list.
                  container_.notifier(sessionProvider)
                      .call<void>([](SessionService& s) { s.refreshRights(); },
                                  [this](BackgroundResult<void>& r) {
                                    try {
                                      r.value();
                                    } catch (...) {
                                      showError(this, std::current_exception());
                                    }
                                  },
                                  this);
                  reload();
                },
                this);
      },
      this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

}  // namespace morvane
