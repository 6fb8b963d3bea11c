// The step bill screen's widgets. Every change of the model shows the step again: the
// customer step is made once and its party rows, a face list, follow the live list by
// party id; the items step keeps its product list, a model/view list whose rows are
// updated in place, and rebuilds only the small parts around it. The search and
// scan fields live across rebuilds so that typing and focus are kept. Old parts leave the
// widget tree at once and are deleted later, since a rebuild may start inside one of
// their own clicks.
#include "features/step_bill/new_bill_screen.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "core/ui/widgets/retire_later.h"
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

#include "app/business/product_settings_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/errors/failure_codes.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/async_view.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/segmented_switch.h"
#include "core/ui/widgets/tap_once.h"
#include "data/repositories/queries/product_line.h"
#include "domain/billing/calendar_day.h"
#include "domain/pricing/margin.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "features/bill_page/balance_face.h"
#include "features/bill_page/in_place.h"
#include "features/bill_page/row_rules.h"
#include "features/invoices/batch_picker.h"
#include "features/invoices/batch_picker_model.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/line_note_icons.h"
#include "features/invoices/margin_providers.h"
#include "features/invoices/margin_view.h"
#include "features/invoices/serial_picker.h"
#include "features/parties/page_column.h"
#include "features/step_bill/line_dialog.h"
#include "features/step_bill/schedule_dialog.h"
#include "features/step_bill/step_item_rows.h"
#include "features/step_bill/step_question.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A row that taps like a button and may hold buttons of its own.
class TapRow : public QFrame {
 public:
  // Made with a parent, the row belongs to it and goes when the parent is deleted. The callback
  // may be empty, in which case a tap does nothing.
  TapRow(std::function<void()> tapped, QWidget* parent)
      : QFrame(parent), tapped_(std::move(tapped)) {
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::StyledPanel);
    tapOncePerDoubleClick(this);
  }

 protected:
  // A release counts as a tap only inside the row, so a press can be called off by dragging away.
  // A button inside the row accepts its own mouse events, so pressing it does not tap the row too.
  // The callback runs last because it may show the step again and retire this row; nothing here
  // touches the row after it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    if (tapped_ && rect().contains(event->position().toPoint())) tapped_();
  }

 private:
  std::function<void()> tapped_;
};

// The key becomes the object name by which the widget can be found, so it must be distinct among
// the widgets shown together. The text may be empty at first: the date buttons get theirs from the
// show methods.
QPushButton* textButton(QWidget* parent, const QString& key, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(key);
  button->setProperty("variant", QStringLiteral("text"));
  return button;
}

QLabel* small(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setProperty("textStyle", QStringLiteral("bodySmall"));
  label->setWordWrap(true);
  return label;
}

// The part shown before stays the screen's child until it is deleted: a part without a
// parent would outlive the screen and its container if the screen went first.
void replacePart(QWidget*& shown, QWidget* next, QVBoxLayout* column) {
  // The caller's pointer is passed by reference and follows the swap, so it names the part in the
  // column, or is null after a null next. Taking the old part out of the layout and hiding it
  // matters because deleteLater runs only when control is back in the event loop; until then it
  // would share the column with the new part.
  if (shown) {
    column->removeWidget(shown);
    shown->hide();
    shown->deleteLater();
  }
  shown = next;
  if (next) column->addWidget(next, 1);
}

// The fixed pattern keeps the stored text independent of the user's locale: 5 March 2024 becomes
// 2024-03-05. The dates picked on this screen go into the model in this form.
std::string ymd(const QDate& day) {
  return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

}  // namespace

// Building may do nothing here: without a text scope in reach ensureBuilt returns at once, and the
// ParentChange event tries again when the screen is put somewhere else.
NewBillScreen::NewBillScreen(ProviderContainer& container, StepBillArgs args, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::make_unique<NewBillModel>(container, std::move(args))) {
  setObjectName(QStringLiteral("new-bill-screen"));
  ensureBuilt();
}

// This body runs before the members are destroyed, so the model has lost its callbacks by the time
// it goes and cannot call into a half-destroyed screen.
NewBillScreen::~NewBillScreen() {
  // The model's questions and changes point at this widget.
  model_->setOnChanged({});
  model_->setQuestions({});
}

bool NewBillScreen::event(QEvent* event) {
  // A screen made outside a text scope has no texts to build with. Each change of parent is
  // another chance; once built, the call returns at once.
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  // After the first frame, a message left from the page the user came from goes.
  if (event->type() == QEvent::Show && !shownOnce_) {
    // The flag limits this to the first show, so a message raised later is not swept away when the
    // screen is hidden and shown again. The timer has the screen as its context and is dropped if
    // the screen goes first.
    shownOnce_ = true;
    QTimer::singleShot(0, this, [this] { hideShownMessage(this); });
  }
  return QWidget::event(event);
}

void NewBillScreen::keyPressEvent(QKeyEvent* event) {
  // Both keys take the same path as the arrow button, including the question about unsaved lines.
  // They are not passed on, so a parent does not handle the same key again.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    goBack();
    return;
  }
  QWidget::keyPressEvent(event);
}

void NewBillScreen::ensureBuilt() {
  // Two things must hold before building: it has not happened yet, and the texts can be found. The
  // method can therefore be called at any time and as often as wanted.
  if (built_ || !TextScope::find(this)) return;
  // Set before anything can report a change, because refresh ignores calls until this is true.
  built_ = true;
  const auto& t = TextScope::of(this);
  // The model gets its texts, questions and change callback before loadTemplate below, which may
  // need any of them.
  model_->setTexts(t);
  model_->setQuestions(questions());
  model_->setOnChanged([this] { refresh(); });
  // Rights decide if balances show beside the parties, so a change of rights has to show the step
  // again as a change of the model does.
  gridWatch_ = container_.listen(gridProvider, [this] { refresh(); });

  auto* page = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  auto* back = new QToolButton(this);
  back->setObjectName(QStringLiteral("step-back"));
  back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  connect(back, &QToolButton::clicked, this, [this] { goBack(); });
  bar->addWidget(back);
  auto* title = new QLabel(q(stepBillTitle(t, model_->args())), this);
  title->setObjectName(QStringLiteral("step-bill-title"));
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  bar->addWidget(title, 1);
  // The margin switch exists only for kinds of bill that have margins; the kind is fixed when the
  // screen is made, so this is decided once.
  if (model_->kind().marginKind()) bar->addWidget(new MarginToggle(container_, this));
  page->addLayout(bar);
  body_ = new QVBoxLayout();
  page->addLayout(body_, 1);

  // The three fields start as hidden children of the screen. A step takes one over when it adds it
  // to its layout, and refresh takes it back before that step is deleted.
  partySearch_ = new QLineEdit(this);
  partySearch_->setObjectName(QStringLiteral("party-search"));
  partySearch_->setPlaceholderText(q(t.searchParties()));
  partySearch_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                          QLineEdit::LeadingPosition);
  // textEdited fires for the user's typing but not for setText, so writing the model's text back
  // into the field does not come round here again. The state is written directly, without a model
  // method, so the refresh has to be called by hand.
  connect(partySearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_->state().searchText = text.toStdString();
    refresh();
  });
  scan_ = new QLineEdit(this);
  scan_->setObjectName(QStringLiteral("bill-scan"));
  // This field shares searchText with the party search; only one of the two is on show at a time.
  connect(scan_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_->state().searchText = text.toStdString();
    refresh();
  });
  // Enter, which barcode scanners commonly send after a code, hands the whole text to the model.
  // The callback puts the keyboard back in the field for the next scan; it may run after a dialog,
  // when the field could be gone, hence the guarded pointer.
  connect(scan_, &QLineEdit::returnPressed, this, [this] {
    QPointer<QLineEdit> field(scan_);
    model_->onScan(scan_->text().toStdString(), model_->products(), [field] {
      if (field) field->setFocus();
    });
  });
  supplierNumber_ = new QLineEdit(this);
  supplierNumber_->setObjectName(QStringLiteral("supplier-bill-number"));
  supplierNumber_->setPlaceholderText(q(t.supplierBillNumber() + " " + t.optional()));
  // No refresh here: nothing this screen shows is worked out from the supplier's number.
  connect(supplierNumber_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->state().supplierBillNumber = text.toStdString(); });
  partySearch_->hide();
  scan_->hide();
  supplierNumber_->hide();

  // Loading may report a change at once or later, each time through refresh. The call after it
  // shows the first step even when loading reports nothing yet.
  model_->loadTemplate();
  refresh();
}

// Ties each question the model can ask to a dialog or route, so that the model needs no widgets.
// The callbacks can outlive the screen, so they hold it by a guarded pointer. When it is gone they
// return without calling done: the asker must not count on an answer. The container is held by
// plain address and has to outlive them.
StepQuestions NewBillScreen::questions() {
  QPointer<QWidget> guard(this);
  ProviderContainer* c = &container_;
  // This local hides the helper of the same name, which is why the strings below are converted
  // with the full QString call.
  StepQuestions q;
  q.batch = [guard, c](const Item& item, std::optional<std::string> current, bool allowNew,
                       std::function<void(std::optional<std::string>)> done) {
    if (guard) pickBatch(guard, *c, item, std::move(done), allowNew, std::move(current));
  };
  q.serials = [guard, c](const ItemStock& product, const std::vector<std::string>& current,
                         SerialFlow flow, std::optional<std::int64_t> pieces,
                         std::function<void(std::optional<std::vector<std::string>>)> done) {
    if (!guard) return;
    // The picker gets the product's id and name, the serials chosen so far and the flow. An empty
    // piece count is handed on as it is.
    SerialPickerArgs args;
    args.itemId = product.item.id;
    args.itemName = product.item.name;
    args.current = current;
    args.flow = flow;
    args.pieces = pieces;
    pickSerials(guard, *c, std::move(args), std::move(done));
  };
  q.lineDialog = [guard](LineDialogArgs args, std::function<void(std::optional<LineEdit>)> done) {
    if (guard) openLineDialog(guard, std::move(args), std::move(done));
  };
  q.form = [guard, c](const std::string& uri,
                      std::function<void(std::optional<std::string>)> done) {
    // The router is looked up at each call and not kept, as it may be absent. Without a router or
    // a screen no form opens and done is not called.
    auto router = c->read(routerProvider);
    if (!guard || !router) return;
    router->push<std::string>(uri, std::move(done), guard.data());
  };
  q.belowCost = [guard](const std::vector<std::string>& names, std::function<void(bool)> done) {
    if (!guard) return;
    QStringList list;
    for (const auto& name : names) list << QString::fromStdString(name);
    confirmBelowCost(guard, list, std::move(done));
  };
  q.sellExpired = [guard](const std::string& body, std::function<void(bool)> done) {
    if (!guard) return;
    const auto& t = TextScope::of(guard);
    // The braces fill the question by position: title, body, the text that declines, the text that
    // agrees, then the key. Swapping the two button texts would turn the answer round.
    askStepQuestion(guard,
                    {QString::fromStdString(t.sellExpiredTitle()), QString::fromStdString(body),
                     QString::fromStdString(t.cancel()), QString::fromStdString(t.sellAnyway()),
                     QStringLiteral("sell-expired")},
                    std::move(done));
  };
  q.serialWarnings = [guard](const std::vector<std::string>& warnings,
                             std::function<void(bool)> done) {
    if (!guard) return;
    const auto& t = TextScope::of(guard);
    // All warnings go into one question, one bulleted line each, so the user answers once and not
    // once per warning.
    QStringList lines;
    for (const auto& w : warnings) lines << QStringLiteral("• ") + QString::fromStdString(w);
    askStepQuestion(guard,
                    {QString::fromStdString(t.serialsCheckTitle()), lines.join(QChar('\n')),
                     QString::fromStdString(t.cancel()), QString::fromStdString(t.saveAnyway()),
                     QStringLiteral("serials-save-anyway")},
                    std::move(done));
  };
  q.schedule = [guard, c](const std::optional<RepeatSchedule>& current,
                          std::function<void(std::optional<RepeatSchedule>)> done) {
    if (guard) chooseSchedule(guard, *c, current, std::move(done));
  };
  q.message = [guard](const std::string& text) {
    if (guard) showMessage(guard, QString::fromStdString(text));
  };
  q.error = [guard](std::exception_ptr error) {
    if (guard) showError(guard, error);
  };
  // The one callback without the screen's guard, since it needs only the container to find the
  // router.
  q.go = [c](const std::string& uri) {
    if (auto router = c->read(routerProvider)) router->go(uri);
  };
  return q;
}

void NewBillScreen::goBack() { leaveThen({}); }

// Every way out that can lose lines should pass through here. An empty next means plain leaving; a
// given one runs in its place, after the same question.
void NewBillScreen::leaveThen(std::function<void()> next) {
  auto go = [this, next = std::move(next)] {
    if (next) {
      next();
    } else {
      leave();
    }
  };
  // A bill without lines has nothing worth asking about, so leaving happens at once.
  if (!model_->hasLines()) {
    go();
    return;
  }
  const auto& t = TextScope::of(this);
  // The go function holds the screen by plain pointer, so the answer may call it only after this
  // guard shows that the screen still exists.
  QPointer<NewBillScreen> self(this);
  askStepQuestion(this,
                  {q(t.leaveBillTitle()), q(t.leaveBillBody()), q(t.keepEditing()), q(t.leave()),
                   QStringLiteral("leave-bill")},
                  [self, go](bool leave) {
                    if (self && leave) go();
                  });
}

void NewBillScreen::leave() {
  // A callback set from outside takes the place of the router altogether.
  if (leave_) return leave_();
  auto router = container_.read(routerProvider);
  if (!router) return;
  // When there is no page to go back to, pop says so and the home route opens, so the user is not
  // stuck on this screen.
  if (!router->pop()) router->go("/");
}

// The one place that picks what to show: a failed template first, then the items step once a
// customer is chosen, else the customer step. Calls made while it runs are dropped, not queued, so
// code reached from here must not change state and rely on a nested refresh to show it.
void NewBillScreen::refresh() {
  if (!built_ || refreshing_) return;
  refreshing_ = true;
  // The fields that live across rebuilds leave the old step before it is deleted.
  QWidget* focused = nullptr;
  // The customer step stays while it is shown again, and its search field with it.
  const bool customerStays = model_->templateLoad() != NewBillModel::TemplateLoad::failed &&
                             !model_->state().customerChosen && customerStep_ &&
                             shown_ == customerStep_;
  // So does the items step, with its scan field and supplier's number.
  const bool itemsStay = model_->templateLoad() != NewBillModel::TemplateLoad::failed &&
                         model_->state().customerChosen && itemsStep_ && shown_ == itemsStep_;
  for (QWidget* keep : {static_cast<QWidget*>(partySearch_), static_cast<QWidget*>(scan_),
                        static_cast<QWidget*>(supplierNumber_)}) {
    // The focus is noted before the field moves, because hiding it or changing its parent takes
    // the focus away. It is given back at the end.
    if (keep->hasFocus()) focused = keep;
    // A field is left alone if the screen holds it already or its step stays. Going from customer
    // to items, for example, the party search is still a child of the old step and moves to the
    // screen; the scan field is there already and is skipped.
    if (keep->parentWidget() == this || (keep == partySearch_ && customerStays) ||
        (keep != partySearch_ && itemsStay))
      continue;
    // Without this move the field would be deleted together with the step that held it, leaving
    // the member pointing at nothing.
    keep->hide();
    keep->setParent(this);
  }
  if (model_->templateLoad() == NewBillModel::TemplateLoad::failed) {
    partySearch_->hide();
    scan_->hide();
    supplierNumber_->hide();
    // The two kinds of failure part here: a template that was not found gets a plain notice
    // without a button, while other errors can be tried again.
    const std::exception_ptr error = model_->templateError();
    if (hasFailureCode(error, failure::kNotFound)) {
      // A repeat bill removed meanwhile (here or on another counter) is said so calmly:
      // trying again cannot bring it back.
      replacePart(
          shown_,
          new EmptyState(friendlyError(this, error),
                         style()->standardIcon(QStyle::SP_MessageBoxInformation), nullptr, this),
          body_);
    } else {
      const auto& t = TextScope::of(this);
      auto* retry = new QPushButton(q(t.retry()));
      retry->setObjectName(QStringLiteral("retry"));
      // Only the load is repeated. Its outcome comes back through the change callback, and refresh
      // then replaces the error view.
      connect(retry, &QPushButton::clicked, this, [this] { model_->loadTemplate(); });
      replacePart(shown_, new ErrorView(error, {retry}, this), body_);
    }
  } else if (model_->state().customerChosen) {
    showItemsStep();
  } else {
    showCustomerStep();
  }
  // Focus goes back only to a field that the new step shows; the party search, for one, is hidden
  // in the items step. isVisibleTo also answers rightly while the screen itself is not shown yet.
  if (focused && focused->isVisibleTo(this)) focused->setFocus();
  refreshing_ = false;
}

void NewBillScreen::showCustomerStep() {
  // Marks the items step as closed, so that its scan field takes the keyboard again on the next
  // opening.
  itemsShown_ = false;
  scan_->hide();
  supplierNumber_->hide();
  // The pointer to the step means something only while it equals what is shown; after another part
  // took its place the step has to be made anew.
  if (!customerStep_ || shown_ != customerStep_) buildCustomerStep();
  // Text is set only when it differs, since setText moves the cursor to the end and would disturb
  // typing in the middle of a word. It does differ when the model has changed the search by
  // itself.
  if (partySearch_->text().toStdString() != model_->state().searchText)
    partySearch_->setText(q(model_->state().searchText));
  // Moving a widget to a new parent hides it, so it is shown explicitly after the step is built.
  partySearch_->show();
  showParties();
}

void NewBillScreen::buildCustomerStep() {
  const auto& t = TextScope::of(this);
  const StepKind kind = model_->kind();
  auto* step = new QWidget(this);
  auto* column = new QVBoxLayout(step);
  auto* heading =
      new QLabel(q(kind.supplierSide() ? t.chooseSupplier() : t.chooseCustomer()), step);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  column->addWidget(heading);
  if (kind.repeat()) column->addWidget(small(step, q(t.needsCustomer())));
  // Only a sale that does not repeat can go to a walk-in, which is chosen as no party at all.
  // Suppliers' bills and repeat bills need a named party.
  if (!kind.supplierSide() && !kind.repeat()) {
    auto* card = new TapRow([this] { model_->chooseParty(std::nullopt); }, step);
    card->setObjectName(QStringLiteral("walk-in"));
    auto* row = new QHBoxLayout(card);
    auto* icon = new QLabel(card);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(24, 24));
    row->addWidget(icon);
    auto* words = new QVBoxLayout();
    auto* name = new QLabel(q(t.walkIn()), card);
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    words->addWidget(name);
    words->addWidget(small(card, q(t.walkInHint())));
    row->addLayout(words, 1);
    column->addWidget(card);
  }
  // Adding the field to this layout also makes the step its parent, which is why refresh has to
  // rescue it before the step goes.
  column->addWidget(partySearch_);
  partyScroll_ = new QScrollArea(step);
  partyScroll_->setWidgetResizable(true);
  auto* list = new QWidget(partyScroll_);
  auto* rows = new QVBoxLayout(list);
  // A column of its own above the rows holds what stands in for them, such as a loading or error
  // notice, so it can be cleared without touching the face list.
  partyState_ = new QVBoxLayout();
  rows->addLayout(partyState_);
  partyRows_ = new FaceList(list);
  partyRows_->setObjectName(QStringLiteral("step-parties"));
  connect(partyRows_, &FaceList::opened, this,
          [this](const std::string& id) { model_->chooseParty(id); });
  rows->addWidget(partyRows_);
  rows->addStretch(1);
  partyScroll_->setWidget(list);
  column->addWidget(partyScroll_, 1);
  auto* add = new TapRow([this] { model_->addCustomer(); }, step);
  add->setObjectName(QStringLiteral("add-customer"));
  auto* addRow = new QHBoxLayout(add);
  addRow->addWidget(new QLabel(QStringLiteral("＋"), add));
  addRow->addWidget(new QLabel(q(t.addCustomer()), add), 1);
  column->addWidget(add);
  auto* narrow = new Narrow(step, 640, this);
  // The wrapper is remembered, not the widget inside it, because shown_ holds the wrapper and the
  // two are compared.
  customerStep_ = narrow;
  replacePart(shown_, narrow, body_);
}

void NewBillScreen::showParties() {
  const std::string search = model_->state().searchText;
  // The subscription follows the search text and is renewed only when the text changes, not on
  // each refresh. A change of the list then comes back through refresh.
  if (search != watchedSearch_) {
    watchedSearch_ = search;
    partiesWatch_ = container_.listen(partiesProvider(search), [this] { refresh(); });
  }
  // The notice from the last pass goes first; otherwise each refresh would stack another one.
  clearColumn(partyState_);
  const auto value = container_.read(partiesProvider(search));
  // While a new search loads, the rows of the last one stay where they are.
  if (value.isLoading() && partyRows_->faces()->rowCount() > 0) return;
  // A null result means there is no list to show, and the rows hide. The rows' parent is the
  // widget inside the scroll area, so the notice scrolls with them.
  const auto* parties = loadedOrPlaceholder(partyState_, value, partyRows_->parentWidget());
  partyRows_->setVisible(parties != nullptr);
  if (!parties) return;
  const auto& t = TextScope::of(this);
  // Balances are put on the faces only when the user's rights allow viewing them; the list itself
  // shows either way.
  const bool balances = container_.read(gridProvider).can("party_balance", "view");
  std::vector<RowFace> faces;
  faces.reserve(parties->size());
  for (const PartyBalance& p : *parties) {
    RowFace face = partyFace(p);
    // The avatar is the first letter of the title in upper case, and stays empty for an empty
    // title.
    face.avatar = face.title.left(1).toUpper();
    if (balances) showBalanceOn(face, t, p.balancePaise);
    faces.push_back(std::move(face));
  }
  partyRows_->setFaces(std::move(faces));
}

void NewBillScreen::showItemsStep() {
  partySearch_->hide();
  // The product list is read again only after it changed: copying and comparing thousands
  // of products would cost each tap more than the tap itself.
  const bool sameList =
      shownProducts_.hasValue() && shownProductsVersion_ == model_->productsVersion();
  // Entered on the first showing and after the model's version number has moved. Taps that only
  // change quantities skip the read and use the held list.
  if (!sameList) {
    // The number is taken before the list is read. If the list changed in between, an old number
    // would be stored and cause one more read, never a stale list under a new number.
    const std::uint64_t version = model_->productsVersion();
    auto products = container_.read(sellableItemsProvider);
    if (!products.hasValue()) {
      // Refresh left these fields inside the items step because it expected the step to stay. The
      // step is about to be replaced after all, so they are taken out here or they would be
      // deleted with it.
      for (QWidget* keep : {static_cast<QWidget*>(scan_), static_cast<QWidget*>(supplierNumber_)}) {
        keep->hide();
        keep->setParent(this);
      }
      auto* step = new QWidget(this);
      auto* column = new QVBoxLayout(step);
      // There is no value on this path, so the view shows the loading or error state and the
      // builder for a value can return null.
      column->addWidget(new AsyncView<std::vector<ItemStock>>(
          products, [](const std::vector<ItemStock>&, QWidget*) -> QWidget* { return nullptr; },
          step));
      replacePart(shown_, step, body_);
      return;
    }
    shownProducts_ = std::move(products);
    shownProductsVersion_ = version;
  }
  // The step and its product list are made once; the parts around the list follow.
  if (!shown_ || shown_ != itemsStep_) buildItemsStep();
  // The four parts run in this order on every refresh, each changing only what differs. The
  // product rows and the bottom bar both work from the list held in shownProducts_.
  showItemsHead();
  showProducts(*shownProducts_.valueOrNull(), sameList);
  showItemsTail();
  showBottomBar();
}

void NewBillScreen::buildItemsStep() {
  const auto& t = TextScope::of(this);
  auto* step = new QWidget(this);
  step->setObjectName(QStringLiteral("items-step"));
  auto* column = new QVBoxLayout(step);
  // Set before the head and the tail are built, because both use it as their parent.
  itemsStep_ = step;
  buildItemsHead(column);
  items_ = new QListView(step);
  items_->setObjectName(QStringLiteral("step-items"));
  items_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The view has no selection or editing of its own: a tap changes the bill in the model, and the
  // row then shows the result.
  items_->setSelectionMode(QAbstractItemView::NoSelection);
  items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  itemRows_ = new StepItemRows(items_);
  items_->setModel(itemRows_);
  itemDelegate_ = new StepItemDelegate(items_);
  items_->setItemDelegate(itemDelegate_);
  // Handles taps on rows the delegate paints. A row on the bill has a real widget over it that
  // handles its own clicks, so it is skipped here and one tap does not count twice.
  connect(items_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || items_->indexWidget(index)) return;
    // The row number is not the product's position while a search hides some. If products 2 and 5
    // match, listed_ is {2, 5} and a tap on row 1 means product 5.
    const auto at = static_cast<std::size_t>(index.row());
    const auto* products = shownProducts_.valueOrNull();
    if (!products || at >= listed_.size()) return;
    // A copy: the tap shows the step again, which replaces the list.
    const ItemStock tapped = (*products)[listed_[at]];
    model_->tapItem(tapped);
  });
  column->addWidget(items_, 1);
  auto* add = new QPushButton(q(t.addItem()));
  add->setObjectName(QStringLiteral("add-item"));
  connect(add, &QPushButton::clicked, this, [this] {
    if (auto router = container_.read(routerProvider)) router->push("/item/new");
  });
  // List and empty state sit in the same column, and showProducts shows one of them at a time.
  noItems_ = new EmptyState(q(t.noItems()), style()->standardIcon(QStyle::SP_DirIcon), add, step);
  column->addWidget(noItems_, 1);
  buildItemsTail(column);
  // The pointers of an earlier step's bar are forgotten here. Otherwise the bar would take deleted
  // parts for living ones and try to update them.
  bar_ = BottomBar{};
  auto* bar = new QFrame(step);
  bar->setObjectName(QStringLiteral("step-bottom-bar"));
  bar->setFrameShape(QFrame::StyledPanel);
  // The frame gets its empty column now, since showBottomBar casts the frame's layout to this type
  // without a check.
  new QVBoxLayout(bar);
  bar_.frame = bar;
  column->addWidget(bar);
  itemsStep_ = step;
  replacePart(shown_, step, body_);
}

void NewBillScreen::buildItemsHead(QVBoxLayout* stepColumn) {
  const auto& t = TextScope::of(this);
  const StepKind kind = model_->kind();
  // Starts with no parts, so that the date buttons and the not-found row count as present only if
  // this step has made them.
  head_ = ItemsHead{};
  auto* head = new QWidget(itemsStep_);
  head_.column = new QVBoxLayout(head);
  head_.column->setContentsMargins(0, 0, 0, 0);
  auto* strip = new QHBoxLayout();
  head_.who = new QLabel(head);
  head_.who->setObjectName(QStringLiteral("party-strip"));
  strip->addWidget(head_.who, 1);
  auto* change = textButton(head, QStringLiteral("change-party"), q(t.change()));
  connect(change, &QPushButton::clicked, this, [this] { model_->changeParty(); });
  strip->addWidget(change);
  head_.column->addLayout(strip);

  // Only a quotation has a valid-until date. Its button is made without text, which showItemsHead
  // fills in, and later uses the pointer to tell if the date applies.
  if (kind.kind == "quotation") {
    head_.validUntil = textButton(head, QStringLiteral("valid-until"), QString());
    connect(head_.validUntil, &QPushButton::clicked, this, [this] {
      // If the business day cannot be read as a date, the computer's own date stands in, so the
      // picker still has a usable range.
      const QDate today = businessDateToQDate(model_->today()).value_or(QDate::currentDate());
      const QDate at = businessDateToQDate(model_->state().validUntil).value_or(today);
      // The range runs from today to 365 days ahead, opening on the present choice or, if that is
      // no readable date, on today. Closing the picker without a day changes nothing.
      showDatePicker(this, today, today.addDays(365), at, [this](std::optional<QDate> day) {
        if (!day) return;
        model_->state().validUntil = ymd(*day);
        refresh();
      });
    });
    head_.column->addWidget(head_.validUntil);
  }
  if (kind.purchase()) {
    auto* row = new QHBoxLayout();
    row->addWidget(supplierNumber_, 1);
    head_.supplierDate = textButton(head, QStringLiteral("supplier-bill-date"), QString());
    connect(head_.supplierDate, &QPushButton::clicked, this, [this] {
      const QDate today = businessDateToQDate(model_->today()).value_or(QDate::currentDate());
      // A supplier's bill cannot be dated in the future, so the range ends today. The picker opens
      // on today even when a date was chosen before.
      showDatePicker(this, QDate(2020, 1, 1), today, today, [this](std::optional<QDate> day) {
        if (!day) return;
        model_->state().supplierBillDate = ymd(*day);
        refresh();
      });
    });
    row->addWidget(head_.supplierDate);
    head_.column->addLayout(row);
  }
  // The layout takes the field over from the screen, as the purchase row above does with the
  // supplier's number.
  head_.column->addWidget(scan_);
  stepColumn->addWidget(head);
}

void NewBillScreen::showItemsHead() {
  const auto& t = TextScope::of(this);
  const auto& state = model_->state();
  // No party name means the bill is for a walk-in, and the strip says so.
  const auto name = model_->partyName();
  showText(head_.who, q(name ? *name : t.walkIn()));
  if (head_.validUntil)
    showText(head_.validUntil, q(t.validUntil(CalendarDay::dayMonthYear(state.validUntil))));
  // The date button exists only on a purchase, so it also decides if the supplier's number is
  // shown.
  if (head_.supplierDate) {
    supplierNumber_->show();
    showText(head_.supplierDate, state.supplierBillDate
                                     ? q(CalendarDay::dayMonthYear(*state.supplierBillDate))
                                     : q(t.supplierBillDate()));
  } else {
    supplierNumber_->hide();
  }

  const bool scanner = model_->scannerOn();
  scan_->setPlaceholderText(q(scanner ? t.scanOrSearch() : t.searchItems()));
  // As with the party search, equal text is left alone so that the cursor keeps its place.
  if (scan_->text().toStdString() != state.searchText) scan_->setText(q(state.searchText));
  scan_->show();
  // With a scanner the field takes the keyboard each time the step opens.
  if (!itemsShown_ && scanner) scan_->setFocus();
  // Remembered until the customer step is shown, so that later refreshes of the open step do not
  // pull the keyboard away from another field.
  itemsShown_ = true;

  QWidget* head = head_.who->parentWidget();
  // keepPart makes the row when a code was not found, keeps it while that holds and drops it
  // afterwards. It returns true only when the row was just made, which is the one time it has to
  // be added to the layout.
  if (keepPart(head_.missing, state.notFoundText.has_value(), [&] {
        auto* missing = new QWidget(head);
        missing->setObjectName(QStringLiteral("bill-not-found"));
        auto* row = new QHBoxLayout(missing);
        head_.missingText = new QLabel(missing);
        setMoneyTone(*head_.missingText, MoneyTone::loss);
        row->addWidget(head_.missingText, 1);
        auto* add = textButton(missing, QStringLiteral("add-as-product"), q(t.addAsProduct()));
        connect(add, &QPushButton::clicked, this, [this] {
          // The code is read at the click, not captured when the button was made: the row stays
          // across refreshes, and another unknown code may have taken the first one's place.
          const auto& code = model_->state().notFoundText;
          auto router = container_.read(routerProvider);
          if (!code || !router) return;
          // The code is encoded so that signs with a meaning in a query survive: A&B 1 is sent as
          // A%26B%201.
          router->push("/item/new?barcode=" +
                       QString::fromUtf8(QUrl::toPercentEncoding(q(*code))).toStdString());
        });
        row->addWidget(add);
        return missing;
      }))
    head_.column->addWidget(head_.missing);
  if (head_.missing) showText(head_.missingText, q(t.notFound(*state.notFoundText)));
}

// Works out the row of each product that matches the search, reusing kept rows where it can, then
// hands them to the model and gives real widgets to the rows on the bill. sameList promises that
// the products are unchanged since the last call, which saves comparing them.
void NewBillScreen::showProducts(const std::vector<ItemStock>& products, bool sameList) {
  // This looks at the whole product list, not at the search. A search without a match shows an
  // empty list, not the invitation to add a first item.
  const bool none = products.empty();
  items_->setVisible(!none);
  noItems_->setVisible(none);
  // The margin of each product's line, while margins show and the lines can be taxed.
  std::map<std::string, std::optional<LineMargin>> margins;
  const bool showMargins = model_->showsMargins();
  if (showMargins) {
    const auto lines = model_->lines(products);
    try {
      if (!lines.empty()) {
        const auto taxes = model_->preview(lines);
        const auto each =
            marginsFor(lines, taxes, container_.read(knownAverageCostsProvider), model_->gstMode());
        // The results are matched to the lines by position, so both must keep the same order.
        // Lines without an item id have no product row and are left out.
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (lines[i].itemId) margins[*lines[i].itemId] = each[i];
      }
    } catch (const InvalidTaxInput&) {
      // Lines that cannot be taxed have no margin to show. The rows appear without one, and the
      // bottom bar tells the user about the error.
      margins.clear();
    }
  }
  const auto& t = TextScope::of(this);
  SharedRowInputs shared = sharedRowInputs(t, showMargins);
  // Kept rows hold only while everything they share stays the same, such as language, party,
  // prices and costs. The size limit clears out products that have left the list: with 100
  // products, the 201st kept row empties the store.
  if (shared != keptFor_ || keptRows_.size() > 2 * products.size()) {
    keptRows_.clear();
    keptFor_ = std::move(shared);
  }
  // Stands for a product without a margin while margins are shown. That differs from a null
  // pointer below, which means margins are off.
  const std::optional<LineMargin> noMargin;
  const std::string needle = text::lowerUnicode(model_->state().searchText);
  std::vector<StepItemRow> rows;
  listed_.clear();
  listedMargins_.clear();
  for (std::size_t i = 0; i < products.size(); ++i) {
    const ItemStock& product = products[i];
    const auto it = margins.find(product.item.id);
    // Three cases: null when margins are off, an empty margin when they are on but the product has
    // no line, else the margin of its line.
    const std::optional<LineMargin>* margin =
        showMargins ? (it == margins.end() ? &noMargin : &it->second) : nullptr;
    const KeptRow* kept = nullptr;
    // Only a product the bill has not touched has a kept row; the others depend on state that the
    // shared inputs do not cover and are worked out each time.
    if (plainRow(product.item.id)) {
      auto at = keptRows_.find(product.item.id);
      // A row is made again if it is new or its product changed. Products are compared only after
      // the list was read anew, since a full comparison on each tap would be slow.
      if (at == keptRows_.end() || (!sameList && !(at->second.product == product))) {
        at = keptRows_
                 .insert_or_assign(product.item.id,
                                   KeptRow{product, text::lowerUnicode(product.item.name),
                                           rowOf(t, product, margin)})
                 .first;
      }
      kept = &at->second;
    }
    // An empty search lets every product through. Both sides are in lower case, so case does not
    // matter, and the needle may stand anywhere in the name.
    if (!needle.empty()) {
      const std::string lowered = kept ? std::string() : text::lowerUnicode(product.item.name);
      if ((kept ? kept->lowerName : lowered).find(needle) == std::string::npos) continue;
    }
    rows.push_back(kept ? kept->row : rowOf(t, product, margin));
    // Three lists grow together here, so one row number finds the row, the product's position and
    // the margin. Adding to one without the others would make taps hit the wrong product.
    listed_.push_back(i);
    // The outer optional is empty when margins are off; the inner one is empty when they are on
    // but this product has none.
    listedMargins_.push_back(margin ? std::optional<std::optional<LineMargin>>(*margin)
                                    : std::nullopt);
  }
  // Must be worked out before setRows, which takes the new rows away by move. A different count or
  // a different id at some place counts as a reset.
  const bool reset =
      rows.size() != itemRows_->rows().size() ||
      !std::equal(rows.begin(), rows.end(), itemRows_->rows().begin(),
                  [](const StepItemRow& a, const StepItemRow& b) { return a.id == b.id; });
  // setRows returns the positions that need attention, so the widgets of unchanged rows stay as
  // they are.
  for (const int at : itemRows_->setRows(std::move(rows))) {
    const QModelIndex index = itemRows_->index(at);
    const auto& row = itemRows_->rows()[static_cast<std::size_t>(at)];
    const bool had = items_->indexWidget(index) != nullptr;
    // A row that is off the bill and has no widget is painted by the delegate, so there is nothing
    // to do.
    if (!row.onBill && !had) continue;
    if (row.onBill) {
      const auto i = static_cast<std::size_t>(at);
      const std::optional<LineMargin>* margin = listedMargins_[i] ? &*listedMargins_[i] : nullptr;
      // The view takes ownership of the new widget and disposes of the one it replaces later,
      // which matters because the change often starts in a click on that old row.
      items_->setIndexWidget(index,
                             productRow(row, products[listed_[i]], margin, items_->viewport()));
    } else {
      // Off the bill again, the row loses its widget and the delegate paints it.
      items_->setIndexWidget(index, nullptr);
    }
    // The delegate is told in both cases, as a row with a widget and a painted one need not have
    // the same height.
    itemDelegate_->rowWidgetChanged(index);
  }
  if (reset) items_->doItemsLayout();
}

void NewBillScreen::buildItemsTail(QVBoxLayout* stepColumn) {
  const auto& t = TextScope::of(this);
  auto* tail = new QWidget(itemsStep_);
  auto* rows = new QVBoxLayout(tail);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* extras = new QWidget(tail);
  auto* extraColumn = new QVBoxLayout(extras);
  extraColumn->setContentsMargins(0, 0, 0, 0);
  // A new step needs a new keeper: the old one refers to the column and rows of the step that is
  // going away.
  extras_ = std::make_unique<KeptWidgets<QWidget>>(extraColumn);
  rows->addWidget(extras);
  auto* quick = new TapRow(
      [this] {
        // The dialog answers with nothing when it is cancelled, and then no line is added.
        openCustomLineDialog(this, container_, [this](std::optional<BillLine> line) {
          if (line) model_->addExtraLine(*line);
        });
      },
      tail);
  quick->setObjectName(QStringLiteral("quick-item"));
  auto* quickRow = new QHBoxLayout(quick);
  quickRow->addWidget(new QLabel(QStringLiteral("＋ ") + q(t.quickItem()), quick), 1);
  rows->addWidget(quick);
  auto* note = new TapRow([this] { editNote(); }, tail);
  note->setObjectName(QStringLiteral("bill-note"));
  auto* noteColumn = new QVBoxLayout(note);
  noteText_ = new QLabel(note);
  noteColumn->addWidget(noteText_);
  noteLabel_ = small(note, q(t.billNote()));
  noteColumn->addWidget(noteLabel_);
  rows->addWidget(note);
  stepColumn->addWidget(tail);
}

void NewBillScreen::showItemsTail() {
  const auto& t = TextScope::of(this);
  const auto& extras = model_->state().extraLines;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < extras.size(); ++i) keys.push_back(std::to_string(i));
  // Two steps up from the note's label is the tail widget, which serves as the first parent of new
  // rows.
  QWidget* column = noteText_->parentWidget()->parentWidget();
  const auto rows = extras_->show(keys, [&](const std::string& key) {
    const std::size_t i = std::stoul(key);
    auto* row = new QWidget(column);
    row->setObjectName(QStringLiteral("extra-%1").arg(i));
    auto* line = new QHBoxLayout(row);
    auto* words = new QVBoxLayout();
    auto* name = new QLabel(row);
    name->setObjectName(QStringLiteral("extra-name"));
    words->addWidget(name);
    auto* figures = small(row, QString());
    figures->setObjectName(QStringLiteral("extra-figures"));
    words->addWidget(figures);
    line->addLayout(words, 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("extra-remove-%1").arg(i));
    remove->setText(QStringLiteral("✕"));
    // The captured position stays right for the life of the row, because a row stands for a place
    // in the list and not for a certain line.
    connect(remove, &QToolButton::clicked, this, [this, i] { model_->removeExtraLine(i); });
    line->addWidget(remove);
    return row;
  });
  // Every row is filled on each pass, old or new, because the line behind a position can change.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    showText(rows[i]->findChild<QLabel*>(QStringLiteral("extra-name")), q(extras[i].name));
    showText(
        rows[i]->findChild<QLabel*>(QStringLiteral("extra-figures")),
        q(Quantity::format(extras[i].qtyMilli) + " × " + Money(extras[i].unitPricePaise).format()));
  }
  const auto& billNote = model_->state().billNote;
  // Without a note the row invites the user to add one and its small label is hidden, since the
  // invitation says enough.
  showText(noteText_, q(billNote ? *billNote : t.addBillNote()));
  noteLabel_->setVisible(billNote.has_value());
}

namespace {
// The known average cost of a product, turned into the cost of one unit of the given size. A
// product without a known cost gives nothing, which is not the same as a cost of zero.
std::optional<std::int64_t> unitCostOf(ProviderContainer& container, const std::string& id,
                                       std::int64_t size) {
  const auto costs = container.read(knownAverageCostsProvider);
  const auto cost = costs.find(id);
  if (cost == costs.end()) return std::nullopt;
  return costPerUnit(cost->second, size);
}
}  // namespace

// Gathers everything a row off the bill depends on besides its own product. Whatever rowOf starts
// to read for such rows has to be added here too, or kept rows will go on showing old values.
NewBillScreen::SharedRowInputs NewBillScreen::sharedRowInputs(const AppLocalizations& t,
                                                              bool margins) const {
  SharedRowInputs shared;
  shared.texts = &t;
  shared.locale = t.localeCode();
  shared.partyId = model_->state().partyId;
  shared.margins = margins;
  // Costs count only while margins show, so with margins hidden a change of cost does not throw
  // the kept rows away.
  if (margins) shared.costs = container_.read(knownAverageCostsProvider);
  const bool supplier = model_->kind().supplierSide();
  // Last prices matter only with a party, and then for supplier bills or where customer prices are
  // in use. Until they are loaded the list stays empty; once they arrive the inputs differ and the
  // rows are made again.
  if (shared.partyId && (supplier || model_->usesCustomerPrices())) {
    shared.partyName = model_->partyName();
    const auto prices =
        container_.read(partyLastPricesProvider(PartyPricesKey{*shared.partyId, supplier}));
    if (const auto* list = prices.valueOrNull()) shared.lastPrices = *list;
  }
  return shared;
}

// True when the bill holds no quantity, typed price or changed unit size for the product. These
// are the parts of the state that sharedRowInputs leaves out, so the two methods must change
// together.
bool NewBillScreen::plainRow(const std::string& id) const {
  const auto& state = model_->state();
  return model_->qtyOf(id) == 0 && state.typedPrices.count(id) == 0 &&
         state.sizeOverrides.count(id) == 0;
}

// Puts together all the texts of one row. Painted rows and real widgets both start from its
// result, and because rows are compared by it, a change that is not in it does not reach the
// screen.
StepItemRow NewBillScreen::rowOf(const AppLocalizations& t, const ItemStock& product,
                                 const std::optional<LineMargin>* margin) const {
  const std::string& id = product.item.id;
  const StepKind kind = model_->kind();
  const ProductLine line(product.item);
  const std::int64_t qty = model_->qtyOf(id);
  const std::int64_t size = model_->unitSize(product);
  StepItemRow row;
  row.id = id;
  row.name = q(product.item.name);
  // Quantities are in thousandths, so 1 is the smallest amount that puts a product on the bill and
  // 1000 is one whole unit.
  row.onBill = qty >= 1;

  const std::int64_t price = model_->priceOf(product);
  // The price in force comes first, per unit of the chosen size. The parts added after it depend
  // on the kind of bill and on what is known.
  std::vector<std::string> parts{Money(price).format() + " / " + line.unitName(size)};
  const bool typed = model_->state().typedPrices.count(id) > 0;
  // After a price was typed on a customer's bill, the product's own sale price is shown beside it
  // for comparison.
  if (typed && !kind.supplierSide())
    parts.push_back(t.wasPrice(Money(product.item.salePricePaise).format()));
  // The last price paid is offered only while none was typed. The list price follows it, worked
  // out for the quantity on the bill or, off the bill, for one unit (1000).
  if (!kind.supplierSide() && !typed) {
    if (auto last = model_->lastFor(id, size)) {
      const auto date = businessDateToQDate(last->date);
      // A stored date that cannot be read is shown as the raw text and not left out.
      const QString day = date ? QLocale(q(t.localeCode())).toString(*date, QStringLiteral("MMM d"))
                               : q(last->date);
      parts.push_back(t.lastPriceFor(model_->partyName().value_or(""),
                                     Money(last->pricePaise).format(), day.toStdString()));
      parts.push_back(
          t.productPriceShort(Money(line.salePrice(row.onBill ? qty : 1000, size)).format()));
    }
  }
  if (row.onBill) {
    if (auto discount = model_->discountOf(product))
      parts.push_back(t.discountShort(Money(discount->paiseFor(qty, price)).format()));
  }
  if (product.item.trackStock) parts.push_back(t.inStock(line.stockText(product.stockMilli)));
  std::string joined;
  // The separator goes before each part but the first, so a single part stands alone and two read
  // as "first · second".
  for (const auto& part : parts) joined += (joined.empty() ? "" : " · ") + part;
  row.priceLine = q(joined);
  if (margin) row.margin = lineMarginView(t, *margin, unitCostOf(container_, id, size), row.onBill);
  // A row off the bill ends here with batch, serials and amount empty; productRow leaves out the
  // batch and serials buttons when their texts are empty.
  if (!row.onBill) return row;

  if (product.item.trackBatches) {
    const auto batch = model_->batchOf(product);
    row.batch = batch ? q(batchText(t, *batch)) : q(t.chooseBatch());
    if (batch) {
      const auto settings = container_.read(productSettingsProvider);
      row.batchWarning =
          batchWarning(t, *batch, static_cast<int>(settings.batchWarningDays()), model_->today());
      // The warning's text joins the batch on the button, while the warning itself stays in the
      // row to choose the icon.
      if (row.batchWarning) row.batch += QStringLiteral(" · ") + q(row.batchWarning->text);
    }
  }
  if (model_->needsSerials(product)) {
    const auto it = model_->state().chosenSerials.find(id);
    // No entry and an empty list mean the same here: nothing has been entered yet.
    const bool none = it == model_->state().chosenSerials.end() || it->second.empty();
    row.serials = q(serialsButtonText(t, none ? std::vector<std::string>{} : it->second));
    row.serialsEntered = !none;
  }
  row.amount = q(Quantity::format(qty));
  // The unit is named only when the product has more than one, as otherwise there is nothing to
  // tell apart.
  if (line.units().size() > 1) row.amount += QStringLiteral(" ") + q(line.unitName(size));
  return row;
}

// Builds the real widget of a row on the bill. The callbacks keep copies of the product or its id,
// because the product list can be replaced while the widget still lives. A click on one of the
// buttons goes to that button, one elsewhere on the row goes to tapItem.
QWidget* NewBillScreen::productRow(const StepItemRow& shown, const ItemStock& product,
                                   const std::optional<LineMargin>* margin, QWidget* parent) {
  const std::string& id = product.item.id;
  const QString& name = shown.name;
  auto* row = new TapRow([this, product] { model_->tapItem(product); }, parent);
  row->setObjectName(QStringLiteral("item-") + name);
  row->setProperty("selected", true);
  auto* outer = new QHBoxLayout(row);
  auto* words = new QVBoxLayout();
  words->addWidget(new QLabel(name, row));
  words->addWidget(small(row, shown.priceLine));
  if (margin)
    words->addWidget(new LineMarginText(
        *margin, unitCostOf(container_, id, model_->unitSize(product)), true, row));
  if (!shown.batch.isEmpty()) {
    auto* button = textButton(row, QStringLiteral("batch-") + name, shown.batch);
    button->setIcon(batchIcon(style(), shown.batchWarning));
    connect(button, &QPushButton::clicked, this, [this, product] { model_->chooseBatch(product); });
    words->addWidget(button);
  }
  if (!shown.serials.isEmpty()) {
    auto* button = textButton(row, QStringLiteral("serials-") + name, shown.serials);
    button->setIcon(serialsIcon(style(), shown.serialsEntered));
    connect(button, &QPushButton::clicked, this,
            [this, product] { model_->chooseSerials(product); });
    words->addWidget(button);
  }
  outer->addLayout(words, 1);
  auto* minus = new QToolButton(row);
  minus->setObjectName(QStringLiteral("minus-") + name);
  minus->setText(QStringLiteral("−"));
  // One press takes off 1000 thousandths, that is one unit; the plus button adds the same.
  connect(minus, &QToolButton::clicked, this, [this, id] { model_->bump(id, -1000); });
  outer->addWidget(minus);
  auto* edit = textButton(row, QStringLiteral("edit-") + name, shown.amount);
  edit->setStyleSheet(QStringLiteral("font-weight: 600;"));
  connect(edit, &QPushButton::clicked, this, [this, product] { model_->editLine(product); });
  outer->addWidget(edit);
  auto* plus = new QToolButton(row);
  plus->setObjectName(QStringLiteral("plus-") + name);
  plus->setText(QStringLiteral("+"));
  connect(plus, &QToolButton::clicked, this, [this, id] { model_->bump(id, 1000); });
  outer->addWidget(plus);
  return row;
}

// Shows one of three states: a hint when there are no lines, the error when they cannot be taxed,
// or the sums with payment parts and the save button. Parts are kept between calls, so focus and
// clicks in progress survive a refresh.
void NewBillScreen::showBottomBar() {
  const auto& t = TextScope::of(this);
  const StepKind kind = model_->kind();
  const auto& state = model_->state();
  QWidget* frame = bar_.frame;
  const auto* shown = shownProducts_.valueOrNull();
  // Passing the list already held spares the model from reading all products again.
  auto lines = shown ? model_->lines(*shown) : model_->lines();
  std::optional<InvoiceResult> taxes;
  std::optional<QString> refused;
  if (!lines.empty()) {
    try {
      // Invalid tax input is an expected outcome here: it becomes a message in the bar, and as
      // priced stays false, the save button goes.
      taxes = model_->preview(lines);
    } catch (const InvalidTaxInput& error) {
      refused = friendlyError(t, error);
    }
  }
  const bool priced = taxes.has_value();
  const auto centred = [frame](const QString& key) {
    auto* label = new QLabel(frame);
    label->setObjectName(key);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };

  keepPart(bar_.hint, lines.empty(), [&] { return centred(QString()); });
  showText(bar_.hint, q(t.chooseItems()));
  keepPart(bar_.taxError, refused.has_value(),
           [&] { return centred(QStringLiteral("bill-tax-error")); });
  if (refused) showText(bar_.taxError, *refused);

  // The labels for count, tax and total are children of this part and come and go with it, so they
  // may be used only while the bill is priced.
  if (keepPart(bar_.sums, priced, [frame] { return new QWidget(frame); })) {
    auto* top = new QHBoxLayout(bar_.sums);
    top->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    bar_.count = new QLabel(bar_.sums);
    left->addWidget(bar_.count);
    bar_.gst = small(bar_.sums, QString());
    left->addWidget(bar_.gst);
    top->addLayout(left, 1);
    bar_.total = new QLabel(bar_.sums);
    bar_.total->setObjectName(QStringLiteral("bill-total"));
    bar_.total->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    top->addWidget(bar_.total);
  }
  if (priced) {
    showText(bar_.count, q(t.itemsInBill(static_cast<std::int64_t>(lines.size()))));
    // The tax shown is the sum of its three parts: 900, 900 and 0 paise give 1800. At zero the
    // label is hidden.
    const std::int64_t gst = taxes->cgstPaise + taxes->sgstPaise + taxes->igstPaise;
    showText(bar_.gst, gst > 0 ? q(t.gstIncluded(Money(gst).format())) : QString());
    bar_.gst->setVisible(gst > 0);
    showText(bar_.total, q(Money(taxes->totalPaise).format()));
  }

  const bool margins = priced && model_->showsMargins();
  // Reads the taxes without a check, so it may be called only when the bill is priced. The margins
  // flag sees to that.
  const auto margin = [&] {
    return BillMargin::of(
        marginsFor(lines, *taxes, container_.read(knownAverageCostsProvider), model_->gstMode()));
  };
  // A bar made just now already has its margin from the constructor, so only one that was there
  // before is given the new figures.
  if (!keepPart(bar_.margin, margins, [&] { return new BillMarginBar(margin(), frame); }) &&
      margins)
    bar_.margin->setMargin(margin());

  const bool party = state.partyId.has_value();
  // Paying now is a question only for a named party on a kind of bill that moves money. A walk-in
  // has no such choice.
  keepPart(bar_.paid, priced && party && kind.carriesMoney(), [&] {
    auto* paid = new QCheckBox(frame);
    paid->setObjectName(QStringLiteral("paid-now"));
    connect(paid, &QCheckBox::toggled, this, [this](bool on) {
      model_->state().paidNow = on;
      refresh();
    });
    return paid;
  });
  if (bar_.paid) {
    showText(bar_.paid, q(kind.purchase()              ? t.paidSupplierNow()
                          : kind.kind == "credit_note" ? t.giveMoneyBack()
                                                       : t.fullyPaid()));
    showChecked(bar_.paid, state.paidNow);
  }

  // A due date makes sense only for a party's bill that is not paid now. It appears if the user
  // chose one, even the choice of none, or if the party has payment terms.
  keepPart(bar_.due,
           priced && party && kind.fallsDue() && !state.paidNow &&
               (state.dueChosen || model_->paymentTermsDays()),
           [&] {
             auto* button = textButton(frame, QStringLiteral("due-date"), QString());
             button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
             connect(button, &QPushButton::clicked, this, [this] { chooseDue(); });
             return button;
           });
  if (bar_.due) {
    const auto due = model_->effectiveDue();
    showText(bar_.due, due ? q(t.dueBy(CalendarDay::dayMonthYear(*due))) : q(t.noDueDate()));
  }

  // The way of paying is asked when money changes hands now: with a walk-in, or with a party
  // marked as paid.
  keepPart(bar_.modes, priced && kind.carriesMoney() && (!party || state.paidNow), [&] {
    auto* modes = new SegmentedSwitch(frame);
    modes->setObjectName(QStringLiteral("pay-mode"));
    // These values run parallel to the segments, since the switch reports only a position: 0 is
    // cash, 1 is upi and, on a purchase, 2 is bank. A new segment needs its value at the same
    // place.
    bar_.modeValues = {"cash", "upi"};
    modes->addSegment(q(t.cash()), QStringLiteral("pay-cash"));
    modes->addSegment(q(t.upi()), QStringLiteral("pay-upi"));
    if (kind.purchase()) {
      modes->addSegment(q(t.bank()), QStringLiteral("pay-bank"));
      bar_.modeValues.push_back("bank");
    }
    connect(modes, &SegmentedSwitch::changed, this, [this](int index) {
      model_->state().payMode = bar_.modeValues[static_cast<std::size_t>(index)];
    });
    return modes;
  });
  if (bar_.modes) {
    for (std::size_t i = 0; i < bar_.modeValues.size(); ++i)
      if (bar_.modeValues[i] == state.payMode) bar_.modes->setCurrent(static_cast<int>(i));
  }

  keepPart(bar_.save, priced, [&] {
    auto* save = new QPushButton(q(stepBillSaveLabel(t, model_->args().kind)), frame);
    save->setObjectName(QStringLiteral("save-bill"));
    save->setIcon(style()->standardIcon(kind.supplierSide() ? QStyle::SP_DialogSaveButton
                                        : kind.repeat()     ? QStyle::SP_BrowserReload
                                                            : QStyle::SP_ArrowUp));
    connect(save, &QPushButton::clicked, this, [this] {
      // Copies: saving shows the bar again.
      const auto saved = bar_.lines;
      const auto savedTaxes = bar_.taxes;
      model_->save(saved, savedTaxes);
    });
    return save;
  });
  // Disabled while a save runs, so that a second click cannot start another one.
  if (bar_.save) bar_.save->setEnabled(!state.saving);
  // Stored last because the lines are moved away and the margin above still needs them. Lines and
  // taxes come from the same pass, so what is saved matches the total on show.
  bar_.lines = std::move(lines);
  bar_.taxes = taxes.value_or(InvoiceResult{});

  std::vector<QWidget*> parts;
  for (QWidget* part :
       std::initializer_list<QWidget*>{bar_.hint, bar_.taxError, bar_.sums, bar_.margin, bar_.paid,
                                       bar_.due, bar_.modes, bar_.save})
    if (part) parts.push_back(part);
  // The layout is touched only when the set of parts changed. All are then taken out and added
  // again in the fixed order, because a part made later, such as the due date, belongs in the
  // middle and not at the end.
  if (parts != bar_.laidOut) {
    auto* column = static_cast<QVBoxLayout*>(frame->layout());
    for (QWidget* part : parts) column->removeWidget(part);
    for (QWidget* part : parts) column->addWidget(part);
    bar_.laidOut = std::move(parts);
  }
}

void NewBillScreen::chooseDue() {
  const auto& t = TextScope::of(this);
  auto* dialog = new QDialog(this);
  // The dialog deletes itself once closed, whichever way that happens, so nothing keeps a pointer
  // to it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("due-date-dialog"));
  dialog->setWindowTitle(q(t.dueDate()));
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(q(t.dueDate()), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  // One number stands for each choice: 0 is no due date, a positive value is a count of days and a
  // negative one opens the date picker.
  auto choice = [&](const QString& key, const QString& text, std::int64_t value) {
    auto* button = dialogButton(dialog, key, text, "text");
    connect(button, &QPushButton::clicked, this, [this, dialog, value] {
      // The dialog closes first, so that the picker does not open on top of it and the screen is
      // shown again without it.
      dialog->accept();
      if (value == 0) return model_->chooseDue(std::nullopt);
      if (value > 0) return model_->chooseDue(value);
      const QDate today = businessDateToQDate(model_->today()).value_or(QDate::currentDate());
      showDatePicker(this, today, today.addDays(365), today, [this](std::optional<QDate> day) {
        if (day) model_->chooseDueDate(ymd(*day));
      });
    });
    column->addWidget(button);
  };
  choice(QStringLiteral("due-none"), q(t.noDueDate()), 0);
  for (int days : {7, 15, 30})
    choice(QStringLiteral("due-%1").arg(days), q(t.daysCount(days)), days);
  choice(QStringLiteral("due-other"), q(t.otherDate()), -1);
  // open returns at once and does not wait for an answer; the choice arrives later through the
  // buttons.
  dialog->open();
}

void NewBillScreen::editNote() {
  const auto& t = TextScope::of(this);
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("bill-note-dialog"));
  dialog->setWindowTitle(q(t.billNote()));
  auto* column = new QVBoxLayout(dialog);
  auto* field = new QLineEdit(q(model_->state().billNote.value_or("")), dialog);
  field->setObjectName(QStringLiteral("bill-note-field"));
  field->setPlaceholderText(q(t.billNoteHint()));
  field->setMaxLength(500);
  column->addWidget(field);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("bill-note-cancel"), q(t.cancel()), "text");
  // Cancelling only closes the dialog; the note in the model stays as it was.
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* done = dialogButton(dialog, QStringLiteral("bill-note-done"), q(t.done()));
  connect(done, &QPushButton::clicked, this, [this, dialog, field] {
    // The text is copied before accept closes the dialog, because the field is deleted along with
    // it.
    const std::string text = field->text().toStdString();
    dialog->accept();
    model_->setNote(text);
  });
  actions->addWidget(done);
  column->addLayout(actions);
  field->setFocus();
  dialog->open();
}

}  // namespace morvane
