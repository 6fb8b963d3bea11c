// The page listens to the open bills for the spinner and the bottom bar; each block
// follows the open bill in place. The saver's seams reach the page through a guard, so an answer
// that arrives after the page went is dropped.
#include "features/bill_page/bill_page.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariant>

#include "app/router/close_shown_page.h"
#include "app/router/leave_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/literal_ampersand.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/new_bill_request.h"
#include "core/ui/widgets/standard_icons.h"
#include "features/bill_page/bill_header.h"
#include "features/bill_page/bill_questions.h"
#include "features/bill_page/bill_table.h"
#include "features/bill_page/customer_block.h"
#include "features/bill_page/details_block.h"
#include "features/bill_page/payment_block.h"
#include "features/bill_page/save_questions.h"
#include "features/bill_page/totals_block.h"
#include "features/home/frame_facts.h"
#include "features/settings/table_columns_dialog.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/print/print_bill.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Editing is tested before the kind, so a quotation opened for editing reads as saving changes,
// not as creating a quote. A kind not listed here, "sale" among them, falls through to the plain
// bill label.
std::string createLabel(const AppLocalizations& t, const BillDraft& bill) {
  if (bill.editing) return t.bpSaveChanges();
  if (bill.kind == "quotation") return t.bpCreateQuote();
  if (bill.kind == "sale_order") return t.bpCreateSaleOrder();
  if (bill.kind == "delivery_challan") return t.bpCreateChallan();
  if (bill.kind == "purchase_order") return t.bpCreateOrder();
  if (bill.kind == "proforma") return t.bpCreateAdvance();
  return t.bpCreateBill();
}

}  // namespace

// Only the stack with the spinner at index 0 is made here; build() adds the real page as index 1
// on the first show, and refresh() switches between the two by those indexes.
BillPage::BillPage(ProviderContainer& container, BillRoute route, QWidget* parent)
    : QWidget(parent), container_(container), model_(container, std::move(route)) {
  setObjectName(QStringLiteral("bill-page"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  auto* waiting = new QWidget(stack_);
  auto* middle = new QVBoxLayout(waiting);
  auto* spinner = new Spinner(waiting);
  spinner->setObjectName(QStringLiteral("bp-spinner"));
  middle->addWidget(spinner, 0, Qt::AlignCenter);
  stack_->addWidget(waiting);
  outer->addWidget(stack_);
  takeNewBillRequests(this);
  markOwnWayBack(this);
}

BillPage::~BillPage() = default;

// The new-bill request arrives as a custom event. It counts as handled even before the page is
// built, when openNewBill() returns without doing anything.
bool BillPage::event(QEvent* event) {
  if (event->type() == newBillRequestType()) {
    openNewBill();
    return true;
  }
  return QWidget::event(event);
}

namespace {

// isVisibleTo(window) asks whether an ancestor below the window hides the widget, so a box in a
// hidden block is skipped whether or not the window itself is on screen.
bool tabStop(const QWidget* widget, const QWidget* window) {
  return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
         widget->window() == window && widget->isVisibleTo(window);
}

}  // namespace

// Qt passes Tab and Shift+Tab from a child up through its parents, so the keys pressed in the
// blocks' boxes reach this override. The focus reason is kept because widgets act on it: a line
// edit, for one, selects its text when it is reached by Tab.
bool BillPage::focusNextPrevChild(bool next) {
  if (QWidget* to = tabTarget(next)) {
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

// Returns null wherever the ordinary focus chain should decide. With a phone box, Tab on the phone
// gives the product of row 0 and Shift+Tab there gives the phone again; Tab on the name gives
// null, so the chain moves on from it.
QWidget* BillPage::tabTarget(bool next) {
  const auto bill = model_.draft();
  const QWidget* focus = QApplication::focusWidget();
  // The page is shown before its table is made, so until then, or with no open bill or the focus
  // outside the page, the jumps are off.
  if (!bill || !table_ || !focus || !isAncestorOf(focus)) return nullptr;
  // The name box is looked up under the open bill's own key, for example inside "party-7" for key
  // 7, so a box that belongs to another open bill is not taken by mistake.
  const QWidget* party = findChild<QWidget*>(QStringLiteral("party-%1").arg(bill->key));
  QWidget* name = party ? party->findChild<QWidget*>(QStringLiteral("bp-customer")) : nullptr;
  QWidget* product = table_->findChild<QWidget*>(QStringLiteral("bp-product-0"));
  const QWidget* top = window();
  if (!name || !product || !tabStop(name, top) || !tabStop(product, top)) return nullptr;
  QWidget* phone = nullptr;
  if (const auto* block = findChild<QWidget*>(QStringLiteral("bp-customer-block")))
    phone = block->findChild<QLineEdit*>(QStringLiteral("bp-phone"));
  // The end of the customer's boxes: the phone if the keys can reach it now, else the name. The
  // jump forward and the jump back both use it, so they mirror each other.
  QWidget* last = phone && tabStop(phone, top) ? phone : name;
  if (next && focus == last) return product;
  if (!next && focus == product) return last;
  if (next) return nullptr;
  // The head's other stops: those the chain holds between the name's box and the product.
  std::vector<QWidget*> head;
  // Walks the chain forward from the customer's last box and stops at the product, at the first
  // widget outside the page, or back at the start. The chain is a ring, so without the check
  // against `last` a product that is not met would make this endless.
  for (QWidget* at = last->nextInFocusChain(); at != product && at != last;
       at = at->nextInFocusChain()) {
    if (!isAncestorOf(at)) break;
    if (tabStop(at, top)) head.push_back(at);
  }
  // With head stops A, B and C, Shift+Tab goes from the name to C, the chain itself leads from C
  // to B to A, and from A the lines below go on. An empty head leaves the step to the chain.
  if (focus == name) return head.empty() ? nullptr : head.back();
  if (!head.empty() && focus == head.front()) {
    // From the first head stop the chain would step back into the customer's boxes and go round in
    // a circle. The search therefore starts before the name and takes the nearest stop there,
    // which may lie outside the page.
    for (QWidget* at = name->previousInFocusChain(); at != name; at = at->previousInFocusChain())
      if (tabStop(at, top)) return at;
  }
  return nullptr;
}

// Does nothing until the page is built, since build() is what opens the model and makes the
// controls.
void BillPage::openNewBill() {
  if (!built_) return;
  OpenBills& open = model_.bills();
  const auto& list = open.bills();
  // An untouched sale, not even a name or phone typed on it.
  const auto reusable = std::find_if(list.begin(), list.end(), [](const BillDraftPtr& bill) {
    // A quotation or a saved bill under edit is never reused, even when nothing was typed on it.
    // The name and phone are tested apart from started().
    return !bill->started() && bill->kind == "sale" && !bill->editing && bill->partyName.empty() &&
           bill->phone.empty();
  });
  if (reusable != list.end()) {
    // The place in the list is the index to select: with a started sale first and an untouched one
    // second, this selects 1 and no tab is added.
    open.select(static_cast<int>(reusable - list.begin()));
  } else {
    open.open(std::nullopt, "sale");
  }
  model_.loadNumber();
  // The table is the second part of the body to be made, so a request that comes before it still
  // opens the bill but leaves the focus alone.
  if (table_) table_->focusStart(open.activePtr());
}

// A page can be hidden and shown many times, and built_ keeps the second and later shows from
// building again. It is set before build() so that a show event raised during the building cannot
// start another one.
void BillPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  build();
}

void BillPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Resizes arrive in a stream while a window is dragged; the blocks are laid out again only when
  // the page crosses between wide and narrow.
  if (built_ && isWideLayout(this) != wide_) arrange();
}

// Both blocks are made as children of one box, and the first takes the spare width. `width` is
// merely stored here: arrange() applies it, so it must run after a pair is made.
QWidget* BillPage::pair(QWidget* parent, const std::function<QWidget*(QWidget*)>& first,
                        const std::function<QWidget*(QWidget*)>& second, int width) {
  auto* box = new QWidget(parent);
  auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, box);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* a = first(box);
  QWidget* b = second(box);
  layout->addWidget(a, 1, Qt::AlignTop);
  layout->addWidget(b, 0, Qt::AlignTop);
  pairs_.push_back({layout, a, b, width});
  return box;
}

void BillPage::arrange() {
  wide_ = isWideLayout(this);
  if (back_) back_->setVisible(!wide_);
  for (const auto& p : pairs_) {
    p.layout->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The stretch follows the layout's direction: side by side it gives the first block the spare
    // width, but in a column it would pull that block taller, so it drops to 0.
    p.layout->setStretchFactor(p.first, wide_ ? 1 : 0);
    if (wide_) {
      p.second->setFixedWidth(p.width);
    } else {
      // setFixedWidth() sets both the minimum and the maximum, so both must be released. Otherwise
      // a block fixed at 460 would keep that width on a narrow window.
      p.second->setMinimumWidth(0);
      p.second->setMaximumWidth(QWIDGETSIZE_MAX);
    }
  }
}

// The order matters: the questions are in place before the model opens its bill, and the saver
// exists before the buttons and shortcuts that call it. The body's blocks are only queued here and
// are made by makeNextPart() after this returns.
void BillPage::build() {
  model_.setQuestions(billQuestions(this, container_));
  model_.open();
  QPointer<BillPage> guard(this);
  saver_ = std::make_unique<BillSaver>(
      container_, model_, [this]() -> const AppLocalizations& { return TextScope::of(this); },
      seams());
  saver_->setOnSavingChanged([this] { refresh(); });

  auto* page = new QWidget(stack_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // On a narrow window no side menu stands beside the page: the back button is its way out.
  auto* top = new QHBoxLayout();
  back_ = new QToolButton(page);
  back_->setObjectName(QStringLiteral("bp-back"));
  back_->setIcon(backArrowIcon(*back_));
  back_->setAutoRaise(true);
  relabelOnLanguageChange(
      back_, [this](const AppLocalizations& t) { back_->setToolTip(q(t.backOrClose())); });
  connect(back_, &QToolButton::clicked, this, [this] {
    // The router is read at the click, and without one the click does nothing. The page may be
    // gone by the time the leaving goes ahead, hence the guard in the callback.
    auto router = container_.read(routerProvider);
    if (!router) return;
    leaveCurrentPageThen(*router, [guard = QPointer<BillPage>(this)] {
      if (guard) guard->leave();
    });
  });
  top->addWidget(back_);
  top->addWidget(new BillTabStrip(
                     container_, model_, [this] { leave(); }, page),
                 1);
  column->addLayout(top);
  column->addWidget(new BillTopBar(container_, model_, page));
  auto* divider = new QFrame(page);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);

  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("bp-scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // In the scroll area before the blocks are made: handing it over afterwards would move
  // every block under the area's viewport and style each of its widgets again.
  body_ = new QWidget();
  scroll->setWidget(body_);
  blocks_ = new QVBoxLayout(body_);
  // The stretch stays the last item and holds the blocks at the top when they are shorter than the
  // area; makeNextPart() inserts in front of it.
  blocks_->addStretch(1);
  column->addWidget(scroll, 1);

  auto* bar = new QWidget(page);
  bar->setObjectName(QStringLiteral("bp-buttons"));
  auto* buttons = new QHBoxLayout(bar);
  buttons->addStretch(1);
  preview_ = new QPushButton(QIcon::fromTheme(QStringLiteral("view-visible")), QString(), bar);
  preview_->setObjectName(QStringLiteral("bp-preview"));
  connect(preview_, &QPushButton::clicked, this, [this] { saver_->previewBill(); });
  buttons->addWidget(preview_);
  create_ = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")), QString(), bar);
  create_->setObjectName(QStringLiteral("bp-create"));
  create_->setDefault(true);
  connect(create_, &QPushButton::clicked, this, [this] { saver_->save(); });
  buttons->addWidget(create_);
  column->addWidget(bar);
  stack_->addWidget(page);

  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  // The shortcut works only while the focus is on the page or inside it, so Ctrl+S elsewhere in
  // the window does not save this bill.
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, [this] { saver_->save(); });
  auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  print->setContext(Qt::WidgetWithChildrenShortcut);
  connect(print, &QShortcut::activated, this, [this] { saver_->save(BillAction::print); });

  model_.setOnEditRefused([guard](std::exception_ptr refusal) {
    if (!guard) return;
    showError(guard, refusal);
    guard->leave();
  });
  // Changes can come before the first part of the body is made, when details_ is still null.
  model_.setOnChanged([this] {
    if (details_) details_->refresh();
    refresh();
  });
  watch_ = container_.listen(openBillsProvider, [guard] {
    if (guard) guard->refresh();
  });
  onLanguageChange(this, [this] { refresh(); });
  // Runs before any block exists, so the tabs and the bottom bar, or the spinner, are right from
  // the first paint.
  refresh();

  // The body's parts from the top, each made and styled in a turn of its own: the frame shows
  // at once and no single turn holds the screen for the whole page.
  toMake_.push_back([this] {
    return pair(
        body_, [this](QWidget* box) { return new CustomerBlock(container_, model_, box); },
        [this](QWidget* box) { return details_ = new DetailsBlock(container_, model_, box); },
        kDetailsWidth);
  });
  toMake_.push_back([this]() -> QWidget* {
    table_ = new BillTable(container_, model_, body_);
    table_->setColumnsDialog(billTableColumnsDialog(container_, this));
    return table_;
  });
  toMake_.push_back([this] {
    return pair(
        body_, [this](QWidget* box) { return new PaymentBlock(container_, model_, box); },
        [this](QWidget* box) { return new TotalsBlock(container_, model_, box); }, kTotalsWidth);
  });
  // A timer rather than a posted call: input, painting and other timers get their turns
  // between two parts.
  partTimer_.setSingleShot(true);
  // Single-shot with no delay: makeNextPart() starts it again while parts remain, so three parts
  // take three turns and the timer then rests.
  partTimer_.setInterval(0);
  connect(&partTimer_, &QTimer::timeout, this, [this] { makeNextPart(); });
  partTimer_.start();
}

void BillPage::makeNextPart() {
  if (toMake_.empty()) return;
  // The part leaves the queue before it is made, so one that throws is reported once and not tried
  // again, and the parts after it still get their turn.
  const auto make = std::move(toMake_.front());
  toMake_.pop_front();
  try {
    QWidget* part = make();
    // Index count() - 1 is the place just before the stretch: with the stretch alone it is 0,
    // after one part it is 1, so the parts stand in the order they were queued.
    blocks_->insertWidget(blocks_->count() - 1, part);
    // Shown now, so that it is styled in this turn rather than with the next part.
    part->show();
    // A new pair starts side by side with no fixed width, so it needs this even when the window
    // has not changed size.
    arrange();
  } catch (...) {
    showError(this, std::current_exception());
  }
  if (!toMake_.empty()) partTimer_.start();
}

void BillPage::refresh() {
  // create_ is made after the other controls used here, so this one test covers preview_ too.
  // Callbacks set early in build() can run before either exists.
  if (!create_) return;
  const auto bill = model_.draft();
  stack_->setCurrentIndex(bill ? 1 : 0);
  const auto& t = TextScope::ofOrEnglish(this);
  preview_->setText(q(t.bpPreview()));
  // With no open bill the old label stays, which does not show because the spinner covers the
  // page.
  if (bill) create_->setText(q(createLabel(t, *bill)));
  preview_->setEnabled(!model_.saving());
  create_->setEnabled(!model_.saving());
}

// When pop() reports that it did not go back, the start page "/" is opened instead.
void BillPage::leave() {
  auto router = container_.read(routerProvider);
  if (!router) return;
  if (!router->pop()) router->go("/");
}

// The saver calls these functions when its work ends, perhaps after the page is gone, so they hold
// a guard that turns null instead of a plain pointer to the page.
SaverSeams BillPage::seams() {
  SaverSeams s;
  QPointer<BillPage> guard(this);
  s.shown = [guard] { return !guard.isNull(); };
  s.message = [guard](const std::string& text) {
    if (guard) showMessage(guard, q(text));
  };
  s.error = [guard](std::exception_ptr error) {
    if (guard) showError(guard, error);
  };
  // Printing and preview read their services through this pointer and not through the page, so the
  // container must outlive the calls that are still under way.
  ProviderContainer* c = &container_;
  s.whoOwes = [guard](const BillDraftPtr& bill, std::int64_t owed, SaverSeams::Answer done) {
    if (!guard) return;
    const QString partyKey = QStringLiteral("party-") + QString::number(bill->key);
    auto focusName = [guard, partyKey] {
      if (!guard) return;
      // The box is searched for when the focus is wanted, not when the question opens, since the
      // party's box may be gone by then; in that case the focus stays where it is.
      if (auto* box = guard->findChild<QWidget*>(partyKey)) {
        if (auto* edit = box->findChild<QWidget*>(QStringLiteral("bp-customer"))) edit->setFocus();
      }
    };
    whoOwes(guard, guard->model_, bill, owed, focusName, std::move(done));
  };
  askOnScreen(this, s);
  // Made afresh for each print or preview, so ctx.page is null when the page went before the call.
  const auto context = [guard] {
    PageContext ctx;
    ctx.page = guard.data();
    // Through the saver's seam, so the printing's failures show as the save's do.
    ctx.showError = [guard](std::exception_ptr error) {
      if (guard && guard->saver_ && guard->saver_->seams().error)
        guard->saver_->seams().error(error);
    };
    return ctx;
  };
  s.print = [c, context](const BillDetail& detail, std::function<void()> done) {
    const PageContext ctx = context();
    try {
      const PrintSettings settings = c->read(printSettingsProvider).value();
      printBill(ctx, c->read(printServiceProvider), settings, printableBillOf(detail), done);
    } catch (...) {
      // A failure while reading the settings or starting the print is reported, and `done` still
      // runs so that the caller can go on. It may be empty, hence the test.
      ctx.reportError(std::current_exception());
      if (done) done();
    }
  };
  s.preview = [c, context](const BillDetail& detail,
                           std::function<void(std::optional<BillAction>)> done) {
    const PageContext ctx = context();
    try {
      const auto& t = TextScope::of(ctx.page);
      // The variant tells the answers apart: going back carries an invalid one, while saving and
      // printing carry their BillAction as an int, which the answer below casts back.
      const PreviewActions actions = [&t](QWidget*) {
        return std::vector<PreviewButton>{
            {q(t.bpBackToBill()), QStringLiteral("bp-preview-close"), QVariant()},
            {q(t.save()), QStringLiteral("bp-preview-save"),
             QVariant(static_cast<int>(BillAction::save))},
            {literalAmpersands(t.bpSaveAndPrint()), QStringLiteral("bp-preview-print"),
             QVariant(static_cast<int>(BillAction::print))}};
      };
      const PrintSettings settings = c->read(printSettingsProvider).value();
      showBillPreview(
          ctx, settings, printableBillOf(detail), actions, q(t.bpPreviewTitle()),
          q(t.bpPreviewHint()),
          [done](std::optional<QVariant> value) {
            // No value and an invalid variant both mean that no action was chosen. The test has to
            // come before the cast, because toInt() on an invalid variant gives 0, which would
            // pass for an action.
            if (!value || !value->isValid()) return done(std::nullopt);
            done(static_cast<BillAction>(value->toInt()));
          },
          c->read(pdfViewProvider));
    } catch (...) {
      ctx.reportError(std::current_exception());
      // A preview that fails to open answers the same way as going back to the bill, so the caller
      // is not left waiting.
      done(std::nullopt);
    }
  };
  // A save that ends once the person has left the bill page leaves them where they went.
  s.navigate = [c, guard](const std::string& uri) {
    const auto router = c->read(routerProvider);
    if (router && isPageInView(*router, guard)) router->go(uri);
  };
  return s;
}

}  // namespace morvane
