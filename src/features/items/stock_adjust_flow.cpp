/*
 * Runs one stock adjustment as a chain of callbacks: a batch for products tracked by batch, the
 * dialog, serial numbers where they apply, then the write on the background runner. The steps that
 * show something are passed in as Steps, and showAdjustStock supplies the real pickers, dialog and
 * messages. Each pending callback holds a shared pointer to the flow, which keeps it alive between
 * steps. The page may disappear meanwhile, so page_ is checked again when a step answers. Branches
 * that stop early go through finish().
 */
#include "features/items/stock_adjust_flow.h"

#include <QTimer>

#include <utility>

#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "domain/units/quantity.h"
#include "domain/units/rule_argument_error.h"
#include "domain/units/unicode_text.h"
#include "features/godowns/godowns.h"
#include "features/invoices/batch_picker.h"
#include "features/items/mixed_qty.h"
#include "features/items/stock_adjust_dialog.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Without an item row there are no sizes to build levels from, so the given unit becomes the
// single level, one of it being 1000 thousandths.
std::vector<CountLevel> StockAdjustmentFlow::levelsFor(const std::optional<Item>& item,
                                                       const std::string& unit,
                                                       const ProductSettings& settings) {
  if (!item) return {CountLevel{unit, 1000}};
  return countLevels(*item, settings.conversions(), settings.units());
}

// Gives the quantity in stock thousandths, without a sign; answered() adds the direction. Nothing
// comes back for text that does not parse.
std::optional<std::int64_t> StockAdjustmentFlow::quantityOf(const std::vector<CountLevel>& levels,
                                                            const std::vector<std::string>& texts) {
  if (levels.size() < 2) {
    return texts.empty() ? std::nullopt : Quantity::parseMilli(texts.front());
  }
  MixedQty qty(levels);
  // Bounded by both lists, so missing texts leave their levels unset and surplus texts are
  // ignored.
  for (std::size_t i = 0; i < levels.size() && i < texts.size(); ++i) qty.setText(i, texts[i]);
  try {
    return qty.stockMilli();
  } catch (const RuleArgumentError&) {
    return std::nullopt;  // a count too large for its unit reads as no quantity
  }
}

bool StockAdjustmentFlow::asksSerials(const std::optional<Item>& item, std::int64_t qtyMilli) {
  // Serial numbers belong to whole pieces: 3000 asks for three, while 2500 skips the question and
  // is saved without numbers.
  return item && item->trackSerials && qtyMilli % 1000 == 0;
}

StockAdjustSetup StockAdjustmentFlow::setupFor(ProviderContainer& container,
                                               const std::optional<Item>& item,
                                               const std::string& itemId, const std::string& unit) {
  StockAdjustSetup setup;
  setup.title = item ? item->name : itemId;
  setup.levels = levelsFor(item, unit, container.read(productSettingsProvider));
  const auto godowns = container.read(godownsProvider);
  // The list is null when the godowns have no value, and the dialog then leaves the place out just
  // as for an empty list. This is why openDialog() waits for loading to end before it calls here.
  const auto* list = godowns.valueOrNull();
  setup.showsGodown = list && !list->empty();
  if (setup.showsGodown) setup.godownId = counterGodown(container);
  return setup;
}

StockAdjustmentFlow::StockAdjustmentFlow(QWidget* page, ProviderContainer& container,
                                         std::optional<Item> item, std::string itemId,
                                         std::string unit, Steps steps, std::function<void()> done)
    : page_(page),
      container_(container),
      item_(std::move(item)),
      itemId_(std::move(itemId)),
      unit_(std::move(unit)),
      steps_(std::move(steps)),
      done_(std::move(done)) {}

void StockAdjustmentFlow::start(QWidget* page, ProviderContainer& container,
                                std::optional<Item> item, std::string itemId, std::string unit,
                                Steps steps, std::function<void()> done) {
  // The flow has to be owned by a shared pointer before run() starts, because the steps call
  // shared_from_this(). After this function returns, only the callbacks keep it alive.
  auto flow =
      std::make_shared<StockAdjustmentFlow>(page, container, std::move(item), std::move(itemId),
                                            std::move(unit), std::move(steps), std::move(done));
  flow->run();
}

const AppLocalizations& StockAdjustmentFlow::texts() const { return TextScope::of(page_); }

void StockAdjustmentFlow::finish() {
  // done_ is emptied before it is called, so a second finish(), even one made from inside done,
  // does nothing.
  if (auto done = std::exchange(done_, {})) done();
}

void StockAdjustmentFlow::run() {
  if (!page_) return finish();
  if (!item_ || !item_->trackBatches) return openDialog();
  auto self = shared_from_this();
  steps_.pickBatch(*item_, [self](std::optional<std::string> batchId) {
    // No batch means the picker was cancelled; the flow ends here instead of adjusting the stock
    // without one.
    if (!batchId || !self->page_) return self->finish();
    self->batchId_ = std::move(batchId);
    self->openDialog();
  });
}

// Asks only whether loading is over, not whether it succeeded, so a failed read does not keep the
// flow waiting.
bool StockAdjustmentFlow::placesLoaded() const {
  return !container_.read(godownsProvider).isLoading() &&
         !container_.read(counterGodownProvider).isLoading() &&
         !container_.read(businessProvider).isLoading() &&
         !container_.read(firmsProvider).isLoading();
}

void StockAdjustmentFlow::openDialog() {
  // The godown choice and its start need the godowns, the counter and the current firm;
  // the first adjustment of a run may come before they have been read.
  if (!placesLoaded()) {
    auto self = shared_from_this();
    auto onChange = [self] {
      // An empty waits_ means that no wait is recorded yet or that it is already over.
      if (!self->placesLoaded() || self->waits_.empty()) return;
      // The subscriptions are dropped from the event loop, so that none is destroyed while its own
      // callback is running. Several providers may change before the timer fires and queue several
      // calls; the first clears waits_ and the others stop at the check.
      QTimer::singleShot(0, [self] {
        if (self->waits_.empty()) return;
        self->waits_.clear();
        if (!self->page_) return self->finish();
        self->openDialog();
      });
    };
    waits_.push_back(container_.listen(godownsProvider, onChange));
    waits_.push_back(container_.listen(counterGodownProvider, onChange));
    waits_.push_back(container_.listen(businessProvider, onChange));
    waits_.push_back(container_.listen(firmsProvider, onChange));
    // Loading may have ended while the listeners were being added, with no later change to wake
    // the flow. Clearing waits_ also breaks the ring in which the flow owns listeners that own the
    // flow.
    if (placesLoaded()) {
      waits_.clear();
    } else {
      return;
    }
  }
  StockAdjustSetup setup;
  try {
    setup = setupFor(container_, item_, itemId_, unit_);
  } catch (...) {
    if (page_) steps_.error(std::current_exception());
    return finish();
  }
  auto self = shared_from_this();
  // The callback keeps the levels the dialog was built with, so the texts are read against those
  // even if the settings change while it is open.
  auto levels = setup.levels;
  steps_.dialog(setup, [self, levels](std::optional<StockAdjustAnswer> answer) {
    if (!answer || !self->page_) return self->finish();
    const auto qty = quantityOf(levels, answer->texts);
    // An unreadable quantity and a zero both end the flow without a write or a message.
    if (!qty || *qty == 0) return self->finish();
    self->answered(*answer, *qty);
  });
}

void StockAdjustmentFlow::answered(const StockAdjustAnswer& answer, std::int64_t qty) {
  // Removing 3000 gives a delta of -3000, while the piece count below comes from the unsigned
  // quantity and stays 3.
  const std::int64_t delta = answer.added ? qty : -qty;
  if (!asksSerials(item_, qty)) return save(delta, answer, {});
  const std::int64_t pieces = qty / 1000;
  SerialPickerArgs args;
  args.itemId = itemId_;
  // item_ can be dereferenced here because asksSerials() is false without an item.
  args.itemName = item_->name;
  args.flow = answer.added ? SerialFlow::into : SerialFlow::out;
  args.pieces = pieces;
  auto self = shared_from_this();
  steps_.pickSerials(
      args, [self, delta, answer, pieces](std::optional<std::vector<std::string>> numbers) {
        if (!numbers || !self->page_) return self->finish();
        // An empty list is accepted and saves the adjustment without numbers. A list that is not
        // empty must match exactly: two numbers for three pieces give the message and nothing is
        // saved.
        if (!numbers->empty() && std::ssize(*numbers) != pieces) {
          self->steps_.message(self->texts().serialsCountMismatch(self->item_->name, pieces));
          return self->finish();
        }
        self->save(delta, answer, std::move(*numbers));
      });
}

void StockAdjustmentFlow::save(std::int64_t delta, const StockAdjustAnswer& answer,
                               std::vector<std::string> serials) {
  auto self = shared_from_this();
  try {
    auto repository = container_.read(repositoryProvider);
    const std::string note = text::trim(answer.note);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [repository, itemId = itemId_, delta, note, godown = answer.godownId, batch = batchId_,
             serials = std::move(serials)] {
              repository->adjustStock(itemId, delta, note, godown, batch, serials);
              return true;
            },
            [self](BackgroundResult<bool>& result) {
              try {
                result.value();
                // The write does not depend on the page: if that has gone, the stock is still
                // adjusted, only the message is left out and finish() still runs.
                if (self->page_) self->steps_.message(self->texts().saved());
              } catch (...) {
                if (self->page_) self->steps_.error(std::current_exception());
              }
              self->finish();
            });
  } catch (...) {
    if (page_) steps_.error(std::current_exception());
    finish();
  }
}

void showAdjustStock(QWidget* page, ProviderContainer& container, std::optional<Item> item,
                     const std::string& itemId, const std::string& unit) {
  ProviderContainer* c = &container;
  QPointer<QWidget> alive(page);
  StockAdjustmentFlow::Steps steps;
  // Each of the three asking steps must answer through reply, since the flow goes on only from
  // there. With the page gone they reply with nothing, which leads the flow to finish().
  steps.pickBatch = [alive, c](const Item& product, auto reply) {
    if (!alive) return reply(std::nullopt);
    pickBatch(alive, *c, product, std::move(reply), true);
  };
  steps.dialog = [alive, c](const StockAdjustSetup& setup, auto reply) {
    if (!alive) return reply(std::nullopt);
    auto* dialog = new StockAdjustDialog(*c, setup, alive);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The page is the context of this connection, so no answer is delivered to the flow through a
    // page that has been destroyed.
    QObject::connect(
        dialog, &StockAdjustDialog::closedWith, alive,
        [reply](std::optional<StockAdjustAnswer> answer) { reply(std::move(answer)); });
    dialog->open();
  };
  steps.pickSerials = [alive, c](SerialPickerArgs args, auto reply) {
    if (!alive) return reply(std::nullopt);
    pickSerials(alive, *c, std::move(args), std::move(reply));
  };
  steps.message = [alive](const std::string& text) {
    if (alive) showMessage(alive, QString::fromStdString(text));
  };
  steps.error = [alive](std::exception_ptr error) {
    if (alive) showError(alive, error);
  };
  StockAdjustmentFlow::start(page, container, std::move(item), itemId, unit, std::move(steps));
}

}  // namespace morvane
