#include "features/step_bill/repeat_bills_screen.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/billing_repository.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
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
#include "core/ui/views/async_view.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/floating_button.h"
#include "core/ui/widgets/tap_once.h"
#include "features/step_bill/repeat_tile_model.h"
#include "features/step_bill/step_question.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A tile that opens its template when tapped (for those who may change it).
class Tile : public QFrame {
 public:
  Tile(std::function<void()> tapped, QWidget* parent) : QFrame(parent), tapped_(std::move(tapped)) {
    setFrameShape(QFrame::StyledPanel);
    tapOncePerDoubleClick(this);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    if (tapped_) tapped_();
  }

 private:
  std::function<void()> tapped_;
};

}  // namespace

const Family<FutureProvider<std::string>, TemplateTotalKey> templateTotalProvider(
    "templateTotalProvider", [](const TemplateTotalKey& key) {
      return FutureProvider<std::string>([key](Ref& ref, AsyncSink<std::string> result) {
        auto repository = ref.watch(repositoryProvider);
        ref.read(backgroundRunnerProvider)
            ->runInBackground(
                [repository, key] {
                  const auto lines = BillingRepository::templateLines(key.linesJson);
                  return Money(repository->preview(key.partyId, lines).totalPaise).format();
                },
                [result](BackgroundResult<std::string>& done) {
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
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

bool RepeatBillsScreen::mayChange() const {
  const auto rights = container_.read(editRightsProvider);
  return container_.read(canWriteProvider) &&
         std::find(rights.begin(), rights.end(), "billing") != rights.end();
}

void RepeatBillsScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* title = new QLabel(q(t.repeatBills()), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  page->addWidget(title);
  auto* inner = new QWidget(this);
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(0, 0, 0, 0);
  auto* hint = new QLabel(q(t.repeatBillsHint()), inner);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint->setWordWrap(true);
  column_->addWidget(hint);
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

void RepeatBillsScreen::showBody() {
  const auto& t = TextScope::of(this);
  const bool change = mayChange();
  add_->setVisible(change);
  const auto business = container_.read(activeBusinessProvider);
  const std::string deviceId = business ? business->deviceId : std::string();
  const QString language = q(t.localeCode());
  totalWatches_.clear();
  using Rows = std::vector<RepeatBillRow>;
  auto* view = new AsyncView<Rows>(
      container_.read(repeatBillsProvider),
      [this, change, deviceId, language](const Rows& rows, QWidget* owner) -> QWidget* {
        const auto& t = TextScope::of(this);
        if (rows.empty())
          return new EmptyState(q(t.noEntries()), style()->standardIcon(QStyle::SP_BrowserReload),
                                nullptr, owner);
        auto* scroll = new QScrollArea(owner);
        scroll->setWidgetResizable(true);
        auto* list = new QWidget(scroll);
        auto* tiles = new QVBoxLayout(list);
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const RepeatTileModel model(rows[i], deviceId);
          const std::string id = rows[i].repeatBill.id;
          std::function<void()> open;
          if (change) {
            open = [this, id] {
              if (auto router = container_.read(routerProvider))
                router->push("/repeat-bills/" + id + "/edit");
            };
          }
          auto* tile = new Tile(open, list);
          tile->setObjectName(QStringLiteral("repeat-%1").arg(i));
          auto* line = new QHBoxLayout(tile);
          auto* words = new QVBoxLayout();
          words->addWidget(new QLabel(q(rows[i].partyName), tile));
          std::string subtitle;
          try {
            for (const auto& part : model.subtitleParts(t, language))
              subtitle += (subtitle.empty() ? "" : " · ") + part;
          } catch (const std::exception& e) {
            subtitle = friendlyError(t, e).toStdString();
          }
          auto* under = new QLabel(q(subtitle), tile);
          under->setObjectName(QStringLiteral("repeat-subtitle-%1").arg(i));
          under->setProperty("textStyle", QStringLiteral("bodySmall"));
          under->setWordWrap(true);
          words->addWidget(under);
          line->addLayout(words, 1);
          const TemplateTotalKey key{rows[i].repeatBill.partyId, rows[i].repeatBill.lines};
          auto* total = new QLabel(tile);
          total->setObjectName(QStringLiteral("repeat-total-%1").arg(i));
          total->setStyleSheet(QStringLiteral("font-weight: bold;"));
          QPointer<QLabel> shownTotal(total);
          auto showTotal = [this, key, shownTotal] {
            if (!shownTotal) return;
            const auto value = container_.read(templateTotalProvider(key));
            if (const auto* text = value.valueOrNull()) shownTotal->setText(q(*text));
          };
          totalWatches_.push_back(container_.listen(templateTotalProvider(key), showTotal));
          showTotal();
          line->addWidget(total);
          if (change) {
            auto* menu = new QToolButton(tile);
            menu->setObjectName(q("repeat-menu-" + id));
            menu->setText(QStringLiteral("⋮"));
            connect(menu, &QToolButton::clicked, this, [this, id, menu] { openMenu(id, menu); });
            line->addWidget(menu);
          }
          tiles->addWidget(tile);
        }
        tiles->addStretch(1);
        scroll->setWidget(list);
        return scroll;
      },
      this);
  retireLater(shown_);
  shown_ = view;
  column_->addWidget(view, 1);
  add_->raise();
}

void RepeatBillsScreen::openMenu(const std::string& id, QWidget* anchor) {
  const auto& t = TextScope::of(this);
  const auto value = container_.read(repeatBillsProvider);
  const auto* rows = value.valueOrNull();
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
      case E::resume:
        action = menu->addAction(
            q(entry == E::pause ? t.pauseRepeat() : t.resumeRepeat()), this, [this, id, active] {
              run([id, active](BillingRepository& r) { r.setRepeatBillActive(id, !active); });
            });
        action->setObjectName(QStringLiteral("repeat-pause"));
        break;
      case E::makeHere:
        action = menu->addAction(q(t.makeOnThisCounter()), this, [this, id, deviceId] {
          run([id, deviceId](BillingRepository& r) { r.moveRepeatBill(id, deviceId); }, true);
        });
        action->setObjectName(QStringLiteral("repeat-make-here"));
        break;
      case E::remove:
        action = menu->addAction(q(t.delete_()), this, [this, id] {
          const auto& texts = TextScope::of(this);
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
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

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
                            if (!result.ok()) return showError(self, result.error());
                            if (thenMake) self->container_.notifier(repeatMakerProvider).run();
                          });
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
