// The tiles follow the templates by id; each template's total is priced in the
// background and followed while its template is shown, so a live change neither
// re-subscribes the totals nor rebuilds a widget per tile.
#include "features/step_bill/repeat_bills_screen.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/jobs/repeat_maker.h"
#include "app/live/document_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/floating_button.h"
#include "features/parties/page_column.h"
#include "features/step_bill/repeat_tile_model.h"
#include "features/step_bill/step_question.h"

namespace morvane {

namespace {

// Shows the repeat-bill templates as a list of tiles, with a menu on each tile and a button for a
// new one. Provider changes lead to showBody, which sets the placeholder or the tiles and has
// followTotals subscribe to one priced total per distinct party and lines. Finished totals come
// back through showTotalsSoon and showTotals, which touch only the figures. Menu choices go either
// to the router or through run, which does the repository work in the background and shows an
// error if it fails. Nothing is built until a TextScope can be found, so showBody relies on
// ensureBuilt having made its widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Names the button both when a face is given it and when buttonRect looks up where to open the
// menu, so the two uses must stay the same.
constexpr char kMenuButton[] = "repeat-menu";

}  // namespace

// Keyed by party and lines rather than by template id: templates with the same party and the same
// lines share one total, and an edit to either gives a new key and so a new pricing.
const Family<FutureProvider<std::string>, TemplateTotalKey> templateTotalProvider(
    "templateTotalProvider", [](const TemplateTotalKey& key) {
      return FutureProvider<std::string>([key](Ref& ref, AsyncSink<std::string> result) {
        // The repository is watched, so a different one prices the total again; the runner is only
        // read, since it has no part in the result.
        auto repository = ref.watch(repositoryProvider);
        ref.read(backgroundRunnerProvider)
            ->runInBackground(
                [repository, key] {
                  // Parsing the lines is part of the background job too, so lines that cannot be
                  // parsed end up as this total's error instead of throwing while the tiles are
                  // being built.
                  const auto lines = BillingRepository::templateLines(key.linesJson);
                  return Money(repository->preview(key.partyId, lines).totalPaise).format();
                },
                [result](BackgroundResult<std::string>& done) {
                  // A failure rethrown by value() becomes the provider's error. totalOf then finds
                  // no value and the tile simply has no new figure; the rest of the list is
                  // unaffected.
                  try {
                    result.data(done.value());
                  } catch (...) {
                    result.error(std::current_exception());
                  }
                });
      });
    });

RepeatBillsScreen::RepeatBillsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("repeat-bills-screen"));
  ensureBuilt();
}

bool RepeatBillsScreen::event(QEvent* event) {
  // A screen made without a parent may have no TextScope yet, so building is tried again whenever
  // the parent changes.
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

// Both conditions must hold: writing is allowed at all, and the edit rights include "billing".
// showBody uses the answer for the new button, the tile menus and whether a tile opens.
bool RepeatBillsScreen::mayChange() const {
  const auto rights = container_.read(editRightsProvider);
  return container_.read(canWriteProvider) &&
         std::find(rights.begin(), rights.end(), "billing") != rights.end();
}

void RepeatBillsScreen::ensureBuilt() {
  // Makes repeated calls harmless: the widgets and subscriptions are made once, and not before the
  // texts can be read.
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* title = new QLabel(q(t.repeatBills()), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  page->addWidget(title);
  auto* inner = new QWidget(this);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  auto* hint = new QLabel(q(t.repeatBillsHint()), inner);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint->setWordWrap(true);
  column->addWidget(hint);
  // Holds what stands in for the list, such as a placeholder or the empty state. showBody clears
  // it on each full pass, so nothing lasting belongs in it.
  state_ = new QVBoxLayout();
  column->addLayout(state_);
  scroll_ = new QScrollArea(inner);
  scroll_->setWidgetResizable(true);
  auto* list = new QWidget(scroll_);
  auto* rows = new QVBoxLayout(list);
  tiles_ = new FaceList(list);
  tiles_->setObjectName(QStringLiteral("repeat-tiles"));
  connect(tiles_, &FaceList::opened, this, [this](const std::string& id) {
    if (auto router = container_.read(routerProvider))
      router->push("/repeat-bills/" + id + "/edit");
  });
  // The name of the pressed button is ignored because a tile has at most one. The button's
  // rectangle is in viewport coordinates, hence the mapping to a global point for the popup.
  connect(tiles_, &FaceList::pressed, this, [this](const std::string& id, const std::string&) {
    const QModelIndex row = tiles_->faces()->indexOf(id);
    const QRect button = tiles_->buttonRect(row, kMenuButton);
    openMenu(id, tiles_->viewport()->mapToGlobal(button.bottomLeft()));
  });
  rows->addWidget(tiles_);
  rows->addStretch(1);
  scroll_->setWidget(list);
  column->addWidget(scroll_, 1);
  page->addWidget(new Narrow(inner, 640, this), 1);
  add_ = new FloatingButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                            q(t.newRepeatBill()), this);
  add_->setObjectName(QStringLiteral("new-repeat-bill"));
  connect(add_, &QPushButton::clicked, this, [this] {
    if (auto router = container_.read(routerProvider)) router->push("/repeat-bills/new");
  });
  auto refresh = [this] { showBody(); };
  watches_.push_back(container_.listen(repeatBillsProvider, refresh));
  watches_.push_back(container_.listen(editRightsProvider, refresh));
  watches_.push_back(container_.listen(canWriteProvider, refresh));
  watches_.push_back(container_.listen(activeBusinessProvider, refresh));
  showBody();
}

// Sets the whole screen from the current provider values, so it can be called at any time after
// building. During a first load there are no tiles yet, so it goes on to the placeholder instead
// of returning early.
void RepeatBillsScreen::showBody() {
  const auto& t = TextScope::of(this);
  const bool change = mayChange();
  add_->setVisible(change);
  // The button is in no layout and floats over the list, so it has to be on top of its siblings to
  // be seen and clicked.
  add_->raise();
  const auto business = container_.read(activeBusinessProvider);
  const std::string deviceId = business ? business->deviceId : std::string();
  const QString language = q(t.localeCode());
  const auto value = container_.read(repeatBillsProvider);
  // While the list loads again, the tiles shown stay where they are.
  if (value.isLoading() && tiles_->faces()->rowCount() > 0) return;
  clearColumn(state_);
  const auto* rows = loadedOrPlaceholder(state_, value, scroll_->parentWidget());
  if (rows && rows->empty())
    state_->addWidget(new EmptyState(q(t.noEntries()),
                                     style()->standardIcon(QStyle::SP_BrowserReload), nullptr,
                                     scroll_->parentWidget()));
  scroll_->setVisible(rows && !rows->empty());
  if (!rows) return;
  // Must come before the faces are made: totalOf looks the template up in totalKeys_, which is
  // filled here.
  followTotals(*rows);
  std::vector<RowFace> faces;
  faces.reserve(rows->size());
  for (const RepeatBillRow& row : *rows) {
    const RepeatTileModel model(row, deviceId);
    RowFace face;
    face.key = row.repeatBill.id;
    face.title = q(row.partyName);
    std::string subtitle;
    // The try is inside the loop so that a template whose subtitle cannot be made loses only its
    // own subtitle. The message replaces any parts already joined.
    try {
      for (const auto& part : model.subtitleParts(t, language))
        subtitle += (subtitle.empty() ? "" : " · ") + part;
    } catch (const std::exception& e) {
      subtitle = friendlyError(t, e).toStdString();
    }
    face.lines.push_back(q(subtitle));
    // A total still being priced leaves the figure empty; showTotals fills it in later.
    if (auto total = totalOf(face.key)) face.figure = *total;
    face.figureBold = true;
    if (change) face.buttons.push_back({kMenuButton, QStringLiteral("⋮"), -1, {}});
    face.card = true;
    face.opens = change;
    faces.push_back(std::move(face));
  }
  tiles_->setFaces(std::move(faces));
}

// Carries subscriptions over from the last list. With three templates, two of them alike in party
// and lines, totalKeys_ gets three entries and totalWatches_ two.
void RepeatBillsScreen::followTotals(const std::vector<RepeatBillRow>& rows) {
  std::map<std::pair<std::string, std::string>, Subscription> next;
  totalKeys_.clear();
  for (const RepeatBillRow& row : rows) {
    const TemplateTotalKey key{row.repeatBill.partyId, row.repeatBill.lines};
    totalKeys_.emplace(row.repeatBill.id, key);
    auto pair = std::make_pair(key.partyId, key.linesJson);
    if (next.count(pair)) continue;
    auto held = totalWatches_.find(pair);
    // A subscription already held is moved, not made anew, so its total is not dropped and priced
    // again when the list changes.
    next.emplace(pair,
                 held != totalWatches_.end()
                     ? std::move(held->second)
                     : container_.listen(templateTotalProvider(key), [this] { showTotalsSoon(); }));
  }
  // The assignment destroys whatever was not moved across, which ends the subscriptions no listed
  // template needs any more.
  totalWatches_ = std::move(next);
}

std::optional<QString> RepeatBillsScreen::totalOf(const std::string& id) const {
  const auto key = totalKeys_.find(id);
  if (key == totalKeys_.end()) return std::nullopt;
  const auto value = container_.read(templateTotalProvider(key->second));
  if (const auto* text = value.valueOrNull()) return q(*text);
  return std::nullopt;
}

void RepeatBillsScreen::showTotalsSoon() {
  // Gathers totals that finish close together: if five arrive before the timer fires, the first
  // schedules the pass, the other four return here, and the tiles are set once.
  if (std::exchange(totalsPending_, true)) return;
  QTimer::singleShot(0, this, [this] {
    // Cleared before showing, so a total that changes during the pass can schedule another one.
    totalsPending_ = false;
    showTotals();
  });
}

void RepeatBillsScreen::showTotals() {
  std::vector<RowFace> faces = tiles_->faces()->rows();
  // Works on the faces already shown, and a total without a value keeps its old figure, so a tile
  // does not go blank while it is priced again.
  for (RowFace& face : faces)
    if (auto total = totalOf(face.key)) face.figure = *total;
  tiles_->setFaces(std::move(faces));
}

void RepeatBillsScreen::openMenu(const std::string& id, const QPoint& at) {
  const auto& t = TextScope::of(this);
  const auto value = container_.read(repeatBillsProvider);
  const auto* rows = value.valueOrNull();
  // The list is read afresh on opening, so no menu appears if it has no value or the template has
  // gone since the tile was drawn.
  if (!rows) return;
  const RepeatBillRow* row = nullptr;
  for (const auto& r : *rows)
    if (r.repeatBill.id == id) row = &r;
  if (!row) return;
  const auto business = container_.read(activeBusinessProvider);
  const std::string deviceId = business ? business->deviceId : std::string();
  const RepeatTileModel model(*row, deviceId);
  const bool active = row->repeatBill.active;
  auto* menu = new QMenu(this);
  menu->setObjectName(q("repeat-menu-list-" + id));
  // popup returns at once and the menu outlives this call. It deletes itself on closing; otherwise
  // each opening would leave another child on the screen. For the same reason the actions capture
  // copies and not the row.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  using E = RepeatTileModel::Entry;
  for (E entry : model.menu()) {
    QAction* action = nullptr;
    switch (entry) {
      case E::edit:
        action = menu->addAction(q(t.edit()), this, [this, id] {
          if (auto router = container_.read(routerProvider))
            router->push("/repeat-bills/" + id + "/edit");
        });
        action->setObjectName(QStringLiteral("repeat-edit"));
        break;
      case E::pause:
      // One action serves both entries and flips the state seen when the menu opened: an active
      // template is set to inactive, a paused one to active.
      case E::resume:
        action = menu->addAction(
            q(entry == E::pause ? t.pauseRepeat() : t.resumeRepeat()), this, [this, id, active] {
              run([id, active](BillingRepository& r) { r.setRepeatBillActive(id, !active); });
            });
        action->setObjectName(QStringLiteral("repeat-pause"));
        break;
      case E::makeHere:
        action = menu->addAction(q(t.makeOnThisCounter()), this, [this, id, deviceId] {
          // The true asks run to start the repeat maker once the move has succeeded.
          run([id, deviceId](BillingRepository& r) { r.moveRepeatBill(id, deviceId); }, true);
        });
        action->setObjectName(QStringLiteral("repeat-make-here"));
        break;
      case E::remove:
        action = menu->addAction(q(t.delete_()), this, [this, id] {
          const auto& texts = TextScope::of(this);
          // The answer may come after the screen is gone, so the callback checks this pointer
          // before using it.
          QPointer<RepeatBillsScreen> self(this);
          askStepQuestion(
              this,
              {q(texts.delete_()), q(texts.deleteRepeatBillConfirm()), q(texts.cancel()),
               q(texts.delete_()), QStringLiteral("repeat-delete-confirm")},
              [self, id](bool yes) {
                if (self && yes) self->run([id](BillingRepository& r) { r.deleteRepeatBill(id); });
              });
        });
        action->setObjectName(QStringLiteral("repeat-delete"));
        break;
    }
  }
  menu->popup(at);
}

// Does not redraw anything itself; the tiles change when a watched provider does. The job holds
// its own copies of the repository handle and of the work, so it does not depend on the screen
// staying open.
void RepeatBillsScreen::run(std::function<void(BillingRepository&)> work, bool thenMake) {
  QPointer<RepeatBillsScreen> self(this);
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, work] { work(*repository); },
                          [self, thenMake](BackgroundResult<void>& result) {
                            if (!self) {
                              result.error();
                              return;
                            }
                            // A failed job stops here, so the repeat maker runs only after work
                            // that succeeded.
                            if (!result.ok()) return showError(self, result.error());
                            if (thenMake) self->container_.notifier(repeatMakerProvider).run();
                          });
  } catch (...) {
    // Reached when reading the providers or handing over the job throws; failures inside the job
    // arrive through the result above.
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
