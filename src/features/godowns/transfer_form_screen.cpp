// The default places wait for the counter choice to be read, so that a stored counter
// godown is not passed over while it loads.
#include "features/godowns/transfer_form_screen.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "domain/billing/calendar_day.h"
#include "domain/units/quantity.h"
#include "features/godowns/godown_dropdown.h"
#include "features/godowns/godown_form.h"
#include "features/godowns/godown_page_parts.h"
#include "features/godowns/godowns.h"
#include "features/invoices/batch_picker.h"
#include "features/invoices/batch_picker_model.h"
#include "features/invoices/serial_picker.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Expects ISO text such as "2025-03-07", the form pickDate writes back into the model. Any other
// text gives an invalid QDate, with no error raised.
QDate dayOf(const std::string& ymd) { return QDate::fromString(q(ymd), Qt::ISODate); }

}  // namespace

// Today's business date is read once, here. The model has no setter for it, so the picker's last
// day stays the day on which the page was made. If the page has no text scope around it yet,
// ensureBuilt does nothing here and event tries again later.
TransferFormScreen::TransferFormScreen(ProviderContainer& container, Open open,
                                       std::function<void()> saved, QWidget* parent)
    : QWidget(parent),
      container_(container),
      open_(std::move(open)),
      saved_(std::move(saved)),
      model_(businessToday(container)) {
  setObjectName(QStringLiteral("transfer-form"));
  ensureBuilt();
}

// Qt sends ParentChange once the widget has its new parent, which may be the first moment a text
// scope can be found. Later moves are harmless because built_ stops a second build.
bool TransferFormScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

// Gives an empty list while there is no value, so callers see "not read yet" and "no godowns"
// alike. showPlaces then shows the empty view until the godowns listener runs it again.
std::vector<Godown> TransferFormScreen::godowns() const {
  const auto value = container_.read(godownsProvider);
  return value.valueOrNull() ? *value.valueOrNull() : std::vector<Godown>{};
}

void TransferFormScreen::ensureBuilt() {
  // Until this test passes, every widget pointer is still null. The show methods use those
  // pointers, and most do so without a check, so they must not run before the build.
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* manage = godownTextButton(this, "open-godowns", q(t.manageGodowns()));
  godownTopBar(this, page, q(t.transferNew()))->addWidget(manage);
  connect(manage, &QPushButton::clicked, this, [this] {
    if (open_) open_("/settings/godowns");
  });

  empty_ = new EmptyState(
      q(t.transferNoGodowns()),
      QIcon::fromTheme(QStringLiteral("warehouse"), style()->standardIcon(QStyle::SP_DirHomeIcon)),
      nullptr, this);
  empty_->setObjectName(QStringLiteral("transfer-no-godowns"));
  page->addWidget(empty_, 1);

  auto* scrollHost = new QWidget(this);
  auto* hostLayout = new QVBoxLayout(scrollHost);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  auto* column = godownPageColumn(scrollHost, hostLayout);
  // The form holds everything below the top bar except the empty view. showPlaces can therefore
  // swap the two by visibility alone, and what was typed is still there when godowns come back.
  form_ = scrollHost;
  page->addWidget(form_, 1);
  auto* owner = column->parentWidget();

  date_ = new QPushButton(owner);
  date_->setObjectName(QStringLiteral("transfer-date"));
  date_->setProperty("variant", QStringLiteral("text"));
  date_->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                  style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  column->addWidget(date_, 0, Qt::AlignLeft);
  connect(date_, &QPushButton::clicked, this, [this] { pickDate(); });

  auto* places = new QHBoxLayout();
  auto* fromColumn = new QVBoxLayout();
  fromColumn->addWidget(new QLabel(q(t.transferFrom()), owner));
  // Both dropdowns start with an empty choice and get their real one from showPlaces, at the end
  // of the build and after each change.
  from_ = new GodownDropdown(
      container_, t, {},
      [this](const std::optional<std::string>& id) {
        // Both dropdowns are filled again, not just this one: the destination leaves out the
        // chosen source and keeps to the source godown's firm, so a new source can change what the
        // other may offer.
        model_.setSource(id);
        showPlaces();
      },
      owner);
  from_->setObjectName(QStringLiteral("transfer-from"));
  fromColumn->addWidget(from_);
  places->addLayout(fromColumn, 1);
  places->addWidget(new QLabel(QStringLiteral("→"), owner), 0, Qt::AlignBottom);
  auto* toColumn = new QVBoxLayout();
  toColumn->addWidget(new QLabel(q(t.transferTo()), owner));
  to_ = new GodownDropdown(
      container_, t, {},
      [this](const std::optional<std::string>& id) {
        // The source dropdown leaves out the destination, so it needs a new choice here too. The
        // model must be set first because showPlaces reads only the model.
        model_.setDestination(id);
        showPlaces();
      },
      owner);
  to_->setObjectName(QStringLiteral("transfer-to"));
  toColumn->addWidget(to_);
  places->addLayout(toColumn, 1);
  column->addLayout(places);

  auto* addGodownButton = new QPushButton(q(t.addGodown()), owner);
  addGodownButton->setObjectName(QStringLiteral("transfer-add-godown"));
  addGodownButton->setProperty("variant", QStringLiteral("text"));
  addGodownButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  column->addWidget(addGodownButton, 0, Qt::AlignRight);
  connect(addGodownButton, &QPushButton::clicked, this, [this] { addGodown(); });

  column->addWidget(new QLabel(q(t.transferAddProduct()), owner));
  search_ = new QLineEdit(owner);
  search_->setObjectName(QStringLiteral("transfer-search"));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  column->addWidget(search_);
  connect(search_, &QLineEdit::textChanged, this, [this] { showMatches(); });
  matches_ = new FaceList(owner);
  matches_->setObjectName(QStringLiteral("transfer-matches"));
  // Finds the product by building the same key that showMatches gave its row. The return leaves
  // the loop at once, which matters: adding a line clears the search, and that rebuilds matched_
  // while this loop would still be walking it.
  connect(matches_, &FaceList::opened, this, [this](const std::string& key) {
    for (const Item& item : matched_)
      if ("transfer-option-" + item.name == key) return add(item);
  });
  column->addWidget(matches_);

  lineList_ = new QVBoxLayout();
  column->addLayout(lineList_);

  column->addWidget(new QLabel(q(t.note()) + QLatin1Char(' ') + q(t.optional()), owner));
  note_ = new QLineEdit(owner);
  note_->setObjectName(QStringLiteral("transfer-note"));
  note_->setMaxLength(255);
  column->addWidget(note_);

  save_ =
      new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), q(t.transferSave()), owner);
  save_->setObjectName(QStringLiteral("transfer-save"));
  column->addWidget(save_);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });

  // The listeners are added after all widgets they touch exist. One for the godowns and one for
  // the counter choice both lead to showPlaces, since either may arrive last and complete what the
  // default places need.
  watches_.push_back(container_.listen(godownsProvider, [this] { showPlaces(); }));
  watches_.push_back(container_.listen(counterGodownProvider, [this] { showPlaces(); }));
  watches_.push_back(container_.listen(sellableItemsProvider, [this] { showMatches(); }));
  date_->setText(q(t.transferDate()) + QStringLiteral("  ") +
                 q(CalendarDay::dayMonthYear(model_.date())));
  // The first fill, from whatever the providers can give now. Values still loading are shown later
  // through the listeners above.
  showPlaces();
  showMatches();
  showLines();
}

// Brings everything that depends on the places in line with the model: the empty view or the form,
// the defaults, both dropdowns and the Save button. Any code that changes a place in the model has
// to call it afterwards.
void TransferFormScreen::showPlaces() {
  const auto list = godowns();
  const bool none = list.empty();
  empty_->setVisible(none);
  form_->setVisible(!none);
  // The defaults have to be set before the choices are built from them. A run without godowns does
  // not use them up, as the model takes its defaults at the first call that has godowns; after
  // that this step is skipped and the user's own choice stays.
  if (!model_.defaultPlacesSet() && !container_.read(counterGodownProvider).isLoading())
    model_.setDefaultPlaces(list, counterGodown(container_));
  from_->setChoice(model_.sourceChoice(list));
  to_->setChoice(model_.destinationChoice(list));
  // Save needs two different places, so a change of either can switch the button on or off.
  showSaveState();
}

// Runs for each change of the search text and of the products. While the products have no value
// there are no matches, and the list is hidden.
void TransferFormScreen::showMatches() {
  const auto& t = TextScope::of(this);
  const auto offered = container_.read(sellableItemsProvider);
  const auto* list = offered.valueOrNull();
  const auto found =
      list ? TransferFormModel::matches(*list, search_->text()) : std::vector<ItemStock>{};
  // Emptied and refilled together with the faces, so that a row's key can always be found among
  // the products now shown.
  matched_.clear();
  std::vector<RowFace> faces;
  for (const auto& entry : found) {
    RowFace face;
    // The key is built from the name and not from the stock. When a product's stock goes from 5 to
    // 4, only the text line under the title differs, and the row keeps its identity in the face
    // list.
    face.key = "transfer-option-" + entry.item.name;
    face.title = q(entry.item.name);
    face.lines = {q(t.inStock(Quantity::format(entry.stockMilli)))};
    faces.push_back(std::move(face));
    matched_.push_back(entry.item);
  }
  matches_->setFaces(std::move(faces));
  matches_->setVisible(!found.empty());
}

// Runs as a chain: batch picker if the product tracks batches, then serial picker if it tracks
// serials, then append. A product that tracks neither goes straight to append.
void TransferFormScreen::add(const Item& item) {
  // The pickers answer through callbacks, possibly after the page is gone. QPointer turns null
  // when the page is destroyed, so each step tests it before going on.
  QPointer<TransferFormScreen> self(this);
  // The product is captured by copy because the reference may point into matched_, which append
  // causes to be rebuilt, and because the callbacks outlive this call.
  auto serialsThen = [self, item](std::optional<std::string> batchId) {
    if (!self) return;
    if (!item.trackSerials) {
      self->append(item, std::move(batchId), {});
      return;
    }
    SerialPickerArgs args;
    args.itemId = item.id;
    args.itemName = item.name;
    args.flow = SerialFlow::out;
    pickSerials(self, self->container_, args,
                [self, item, batchId](std::optional<std::vector<std::string>> numbers) {
                  // No answer and an empty one both end without a line. A line without serials
                  // would have an unlocked quantity, although this product has to be moved by its
                  // numbers.
                  if (!self || !numbers || numbers->empty()) return;
                  self->append(item, batchId, std::move(*numbers));
                });
  };
  // An untracked product passes on "no batch" as a valid answer. From the picker below, the same
  // empty value means that nothing was chosen, and no line is added.
  if (!item.trackBatches) {
    serialsThen(std::nullopt);
    return;
  }
  pickBatch(
      this, container_, item,
      [serialsThen](std::optional<std::string> batchId) {
        if (batchId) serialsThen(std::move(batchId));
      },
      false);
}

void TransferFormScreen::append(const Item& item, std::optional<std::string> batchId,
                                std::vector<std::string> serials) {
  model_.addLine(item, std::move(batchId), std::move(serials));
  // When the search held text, clearing it fires textChanged, which runs showMatches. The line
  // must be in the model first only for showLines below; the matches do not depend on it.
  search_->clear();
  showLines();
}

// Builds all rows anew in a fresh widget and swaps it for the old one. The handlers and object
// names hold the row's position, so every adding or removing of a line has to come through here,
// or a row would act on its neighbour.
void TransferFormScreen::showLines() {
  const auto& t = TextScope::of(this);
  auto* part = new QWidget();
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  const auto& lines = model_.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    auto* card = new QFrame(part);
    card->setFrameShape(QFrame::StyledPanel);
    card->setProperty("card", true);
    auto* row = new QHBoxLayout(card);
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(line.item.name), card));
    if (line.batchId) {
      if (const auto batch = batchTextOf(line.item.id, *line.batchId)) {
        auto* label = new QLabel(q(*batch), card);
        label->setObjectName(QStringLiteral("transfer-batch-%1").arg(i));
        texts->addWidget(label);
      }
    }
    if (!line.serials.empty()) {
      QStringList serials;
      for (const auto& s : line.serials) serials << q(s);
      auto* numbers = new QLabel(serials.join(QStringLiteral(", ")), card);
      numbers->setWordWrap(true);
      texts->addWidget(numbers);
    }
    row->addLayout(texts, 1);
    auto* quantity = new QLineEdit(line.quantity, card);
    quantity->setObjectName(QStringLiteral("transfer-qty-%1").arg(i));
    quantity->setAlignment(Qt::AlignRight);
    quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantity->setMaximumWidth(120);
    // With serials the quantity follows from their count: three numbers move exactly 3. The field
    // is then closed to typing.
    quantity->setReadOnly(line.quantityLocked());
    quantity->setEnabled(!line.quantityLocked());
    // badLines_ holds positions in the model's lines, as the last refused Save found them.
    const bool bad = std::find(badLines_.begin(), badLines_.end(), i) != badLines_.end();
    quantity->setProperty("invalid", bad);
    if (bad) quantity->setStyleSheet(QStringLiteral("border: 2px solid palette(bright-text);"));
    connect(quantity, &QLineEdit::textEdited, this, [this, i, quantity](const QString& text) {
      model_.setQuantity(i, text);
      badLines_.erase(std::remove(badLines_.begin(), badLines_.end(), i), badLines_.end());
      quantity->setProperty("invalid", false);
      quantity->setStyleSheet(QString());
    });
    row->addWidget(quantity);
    row->addWidget(new QLabel(q(line.item.unit), card));
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("transfer-delete-%1").arg(i));
    remove->setAutoRaise(true);
    remove->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"),
                                     style()->standardIcon(QStyle::SP_TrashIcon)));
    remove->setToolTip(q(t.delete_()));
    connect(remove, &QToolButton::clicked, this, [this, i] {
      model_.removeLine(i);
      badLines_.clear();
      showLines();
    });
    row->addWidget(remove);
    column->addWidget(card);
  }
  replaceGodownPart(linesPart_, part, lineList_);
  showSaveState();
}

std::optional<std::string> TransferFormScreen::batchTextOf(const std::string& itemId,
                                                           const std::string& batchId) {
  // A text once found is kept for the life of the page, so rebuilding the rows does not need the
  // batch list again.
  if (const auto it = batchTexts_.find(batchId); it != batchTexts_.end()) return it->second;
  const auto batches = container_.read(batchesProvider(itemId));
  if (const auto* list = batches.valueOrNull()) {
    for (const auto& batch : *list) {
      if (batch.id != batchId) continue;
      return batchTexts_[batchId] = batchText(TextScope::of(this), batch);
    }
    // The list was read but does not hold this batch. The row shows no batch text, and nothing is
    // stored, so the next rebuild looks again.
    return std::nullopt;
  }
  // Not read yet: the lines are shown again once the list comes, while a text is missing.
  if (!batchWatches_.count(itemId)) {
    // One listener per product is enough, even for several lines of it. showLines calls
    // batchTextOf again, which now finds the list and stores the text; once no line lacks its
    // text, further changes of the list cause no rebuild and so do not disturb typing.
    batchWatches_[itemId] = container_.listen(batchesProvider(itemId), [this] {
      const auto& lines = model_.lines();
      if (std::any_of(lines.begin(), lines.end(), [this](const auto& line) {
            return line.batchId && !batchTexts_.count(*line.batchId);
          }))
        showLines();
    });
  }
  return std::nullopt;
}

// Looks at the lines, the places and a running save, but not at whether the quantities read. Those
// are checked only when Save is clicked, so the button stays enabled over a bad quantity.
void TransferFormScreen::showSaveState() {
  if (save_) save_->setEnabled(model_.canSave(godowns()));
}

void TransferFormScreen::pickDate() {
  showDatePicker(this, dayOf(model_.firstDate()), dayOf(model_.lastDate()), dayOf(model_.date()),
                 [this](std::optional<QDate> day) {
                   // Closing the picker without a day leaves the date as it was.
                   if (!day) return;
                   model_.setDate(day->toString(Qt::ISODate).toStdString());
                   const auto& t = TextScope::of(this);
                   date_->setText(q(t.transferDate()) + QStringLiteral("  ") +
                                  q(CalendarDay::dayMonthYear(model_.date())));
                 });
}

void TransferFormScreen::addGodown() {
  showGodownForm(this, container_, std::nullopt, [this](std::optional<std::string> id) {
    if (!id) return;
    // The new godown becomes the destination straight away. Its id may be set before the godowns
    // list holds it; the godowns listener then runs showPlaces again when the list changes.
    model_.setDestination(std::move(id));
    showPlaces();
  });
}

void TransferFormScreen::save() {
  // A second guard beside the disabled button, so that one transfer is not recorded twice.
  if (model_.saving()) return;
  // One copy of the list serves the check and both places below, so that what was checked is what
  // gets recorded even if the godowns change meanwhile.
  const auto list = godowns();
  const auto checked = model_.check(list);
  if (checked.outcome == TransferSaveCheck::Outcome::badQuantities) {
    // One unreadable quantity stops the whole save. The positions go to showLines, which marks
    // those rows; nothing else on the page changes.
    badLines_ = checked.badLines;
    showLines();
    return;
  }
  if (checked.outcome == TransferSaveCheck::Outcome::nothingToMove) {
    showMessage(this, q(TextScope::of(this).bpNothingToSave()));
    return;
  }
  // Set before the work starts, so that Save is already disabled while the background job runs.
  model_.setSaving(true);
  showSaveState();
  // The date, places, lines and note are copied here, on the page's side. The background job works
  // on these copies and touches neither widgets nor the model.
  const std::string date = model_.date();
  const auto from = model_.shownSource(list);
  const auto to = model_.shownDestination(list);
  const std::string note = note_->text().toStdString();
  try {
    // The job holds its own share of the repository, which keeps it alive until the work is done,
    // even if the provider lets go of it.
    std::shared_ptr<BillingRepository> repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, date, from, lines = checked.lines, note,
                           to] { return repository->createTransfer(date, from, lines, note, to); },
                          [this](BackgroundResult<std::string>& result) {
                            // Cleared for success and failure alike. After an error the page keeps
                            // its lines and note, and Save can be tried again.
                            model_.setSaving(false);
                            showSaveState();
                            if (!result.ok()) {
                              showError(this, result.error());
                              return;
                            }
                            if (saved_) saved_();
                          },
                          this);
  } catch (...) {
    // Reading a provider or starting the job may throw before any result handler can run. Without
    // this reset the model would stay in its saving state and Save would remain disabled.
    model_.setSaving(false);
    showSaveState();
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
