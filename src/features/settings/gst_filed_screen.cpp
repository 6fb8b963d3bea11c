// The page draws only the live list; marking and undoing are one repository write each,
// and the tile appears or goes when the list comes back. The mark dialog's date picker
// runs from 1 January 2020 to today's business date.
#include "features/settings/gst_filed_screen.h"

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "data/repositories/billing_repository.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/retire_later.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/settings_write.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dateOf(const std::string& date) { return QDate::fromString(q(date), Qt::ISODate); }

}  // namespace

const StreamProvider<std::vector<GstFiling>> gstFilingsProvider =
    liveStream<std::vector<GstFiling>>("gstFilingsProvider",
                                       [](Ref&, const Queries& q) { return q.gstFilings(); });

// The fields write straight into mark_, which starts as the model's new mark. result_ stays empty
// until Save, and it alone is what closedWith hands out.
GstMarkDialog::GstMarkDialog(const GstFiledModel& model, QWidget* parent)
    : QDialog(parent), model_(model), mark_(model.newMark()) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("gstMarkFiled"));
  setWindowTitle(q(t.gstMarkFiled()));
  auto* column = new QVBoxLayout(this);
  auto* body = new QWidget(this);
  body->setFixedWidth(420);
  auto* fields = new QFormLayout(body);
  fields->setContentsMargins(0, 0, 0, 0);
  month_ = new QComboBox(body);
  month_->setObjectName(QStringLiteral("bhMonth"));
  // The visible text follows the language, while the year-month text travels as item data, so the
  // period in the mark never has to be read back from a translated name.
  for (const auto& month : model_.offeredMonths()) {
    month_->addItem(q(GstFiledModel::monthText(t.localeCode(), month)), q(month));
  }
  // Connected after the months are in: the first addItem already moves the index from -1 to 0 and
  // would run this handler. No call is needed for that first month, because it is the one newMark
  // chose.
  connect(month_, &QComboBox::currentIndexChanged, this,
          [this](int index) { mark_.period = month_->itemData(index).toString().toStdString(); });
  fields->addRow(q(t.bhMonth()), month_);

  auto* returns = new QHBoxLayout();
  auto* group = new QButtonGroup(body);
  for (const char* type : {"gstr1", "gstr3b"}) {
    auto* segment = new QRadioButton(q(GstFiledModel::returnName(type)), body);
    segment->setObjectName(QLatin1String(type));
    // Comparing with mark_ keeps the ticked button and the working copy equal at the start;
    // clicked is not emitted by setChecked, so the handler below runs only for a later click.
    segment->setChecked(mark_.returnType == type);
    group->addButton(segment);
    const std::string value = type;
    connect(segment, &QRadioButton::clicked, this, [this, value] { mark_.returnType = value; });
    returns->addWidget(segment);
  }
  returns->addStretch(1);
  fields->addRow(returns);

  date_ = new QPushButton(body);
  date_->setObjectName(QStringLiteral("gstFiledOn"));
  date_->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
  // The filing date of the mark is read at the click, so the picker opens on the day picked last.
  // An empty answer leaves the mark as it was.
  connect(date_, &QPushButton::clicked, this, [this] {
    showDatePicker(this, dateOf(GstFiledModel::kFirstFilingDate), dateOf(model_.today()),
                   dateOf(mark_.filedOn), [this](std::optional<QDate> day) {
                     if (day) pickDate(day->toString(Qt::ISODate).toStdString());
                   });
  });
  fields->addRow(date_);

  arn_ = new QLineEdit(body);
  arn_->setObjectName(QStringLiteral("gstArn"));
  arn_->setMaxLength(30);
  // textEdited follows the user's typing only. Text put in with setText would not reach mark_.
  connect(arn_, &QLineEdit::textEdited, this,
          [this](const QString& text) { mark_.arn = text.toStdString(); });
  fields->addRow(q(t.gstArn() + " " + t.optional()), arn_);
  column->addWidget(body);
  // result_ has to be filled before accept, because accept emits finished and the handler of
  // finished reads result_.
  addCancelAndSave(this, column, t, [this] {
    result_ = mark_;
    accept();
  });
  // finished comes for accept and reject alike, so a receiver of closedWith also hears of a
  // cancelled dialog, as an empty optional.
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
  showDate();
}

// The date picker's answer and a direct call both come through here, which keeps the button's text
// in step with the mark. The date is taken as given, without a range check.
void GstMarkDialog::pickDate(const std::string& date) {
  mark_.filedOn = date;
  showDate();
}

void GstMarkDialog::showDate() {
  const auto t = TextScope::ofOrEnglish(this);
  date_->setText(q(t.gstFiledOn(GstFiledModel::dayMonthYear(mark_.filedOn))));
}

// Sets up the frame, subscribes to the three sources that decide what is drawn, and then fills the
// page. build has to run before refresh, since refresh writes into the labels and tiles_ that
// build creates.
GstFiledScreen::GstFiledScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("GstFiledScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(0, 0, 0, 80);  // room for the floating button
  auto* narrow = new Narrow(inner, 640, scroll);
  scroll->setWidget(narrow);
  outer->addWidget(scroll);

  // The button is a child of the page and not of the scroll area, and it is in no layout. It
  // therefore stays put while the list scrolls, and resizeEvent has to place it.
  fab_ = new QToolButton(this);
  fab_->setObjectName(QStringLiteral("gstMarkFiled"));
  fab_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  fab_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  fab_->setProperty("variant", QStringLiteral("fab"));
  connect(fab_, &QToolButton::clicked, this, &GstFiledScreen::mark);

  filingsWatch_ = container_.listen(gstFilingsProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  canWriteWatch_ = container_.listen(canWriteProvider, [this] { refresh(); });
  build();
  refresh();
}

// Defined here because the header only declares KeptWidgets; deleting it through the unique_ptr
// needs the full type.
GstFiledScreen::~GstFiledScreen() = default;

AppLocalizations GstFiledScreen::texts() const { return TextScope::ofOrEnglish(this); }

// Made anew at each call, so rights, write state and business date are the current ones. canWrite
// is read last and starts as false: if either read throws, it is still false and the model allows
// no change.
GstFiledModel GstFiledScreen::model() const {
  std::vector<std::string> rights;
  bool canWrite = false;
  try {
    rights = container_.read(rightsProvider);
    canWrite = container_.read(canWriteProvider);
  } catch (...) {
  }
  return GstFiledModel(businessToday(container_), canWrite, rights);
}

// Makes the fixed widgets once and leaves their texts to refresh, so a change of language needs no
// rebuilding.
void GstFiledScreen::build() {
  auto* list = new QWidget(column_->parentWidget());
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(list);
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title_);
  hint_ = new QLabel(list);
  hint_->setObjectName(QStringLiteral("gstFiledHint"));
  hint_->setWordWrap(true);
  column->addWidget(hint_);
  none_ = new QLabel(list);
  none_->setObjectName(QStringLiteral("gstFiledNone"));
  column->addWidget(none_);
  auto* tiles = new QWidget(list);
  auto* tileColumn = new QVBoxLayout(tiles);
  tileColumn->setContentsMargins(0, 0, 0, 0);
  tiles_ = std::make_unique<KeptWidgets<QWidget>>(tileColumn);
  column->addWidget(tiles);
  column_->addWidget(list);
  // The stretch takes the spare height, which keeps a short list at the top of the page.
  column_->addStretch(1);
}

// Makes an unlabelled tile. refresh finds the two labels and the undo button again by their object
// names, so a name changed here must be changed there too.
QWidget* GstFiledScreen::makeTile(const std::string& id) {
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("filing"));
  auto* line = new QHBoxLayout(row);
  auto* icon = new QLabel(row);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(20, 20));
  line->addWidget(icon);
  auto* texts = new QVBoxLayout();
  auto* name = new QLabel(row);
  name->setObjectName(QStringLiteral("tileTitle"));
  auto* sub = new QLabel(row);
  sub->setObjectName(QStringLiteral("tileSubtitle"));
  texts->addWidget(name);
  texts->addWidget(sub);
  line->addLayout(texts, 1);
  auto* undo = new QToolButton(row);
  undo->setObjectName(QStringLiteral("gstUnmark"));
  undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  // The button remembers only the id and looks the mark up at the click, because filings_ is
  // replaced at each refresh while the tile lives on. When the mark is gone, the click does
  // nothing.
  connect(undo, &QToolButton::clicked, this, [this, id] {
    for (const auto& filing : filings_)
      if (filing.id == id) return unmark(filing);
  });
  line->addWidget(undo);
  return row;
}

// Brings the whole page up to date from the current texts, rights and list. Every live change,
// language change and showing of the page ends here, so it must be fit to run at any time and more
// than once.
void GstFiledScreen::refresh() {
  if (isRetired(*this)) return;
  const auto t = texts();
  const auto page = model();
  fab_->setText(q(t.gstMarkFiled()));
  fab_->setVisible(page.mayChange());
  fab_->raise();
  title_->setText(q(t.gstFiledTitle()));
  hint_->setText(q(t.gstFiledHint()));
  // Emptied before the read, so a list that is still loading or has failed leaves no old marks
  // behind; the line for an empty list shows then as well.
  filings_.clear();
  try {
    const auto value = container_.read(gstFilingsProvider);
    if (const auto* list = value.valueOrNull()) filings_ = *list;
  } catch (...) {
  }
  none_->setText(q(t.gstFiledNone()));
  none_->setVisible(filings_.empty());
  std::vector<std::string> ids;
  for (const auto& filing : filings_) ids.push_back(filing.id);
  // A tile stays while its mark does, so an undo button keeps the focus through a live change.
  const auto tiles = tiles_->show(ids, [this](const std::string& id) { return makeTile(id); });
  // Tile i belongs to filing i: the ids were passed in the order of filings_, and the loop relies
  // on show answering in that order. Texts are set on kept tiles too, so they follow the language.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const GstFiling& filing = filings_[i];
    QWidget* tile = tiles[i];
    tile->findChild<QLabel*>(QStringLiteral("tileTitle"))
        ->setText(q(GstFiledModel::tileTitle(t.localeCode(), filing)));
    tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))
        ->setText(q(GstFiledModel::tileSubtitle(t, filing)));
    auto* undo = tile->findChild<QToolButton*>(QStringLiteral("gstUnmark"));
    undo->setToolTip(q(t.gstUnmark()));
    undo->setVisible(page.mayChange());
  }
}

void GstFiledScreen::mark() {
  const auto page = model();
  // Checked here as well as by hiding the button, since this method is public and can be called
  // without a click.
  if (!page.mayChange()) return;
  auto* dialog = new GstMarkDialog(page, this);
  // open returns at once, so the answer arrives through closedWith and the dialog deletes itself
  // after closing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &GstMarkDialog::closedWith, this,
          [this](std::optional<GstFiledModel::Mark> mark) {
            if (!mark) return;
            // The work holds its own copy of the mark and needs neither the dialog nor this
            // callback to be alive when it runs.
            write([mark](BillingRepository& r) {
              r.markGstFiled(mark->arn, mark->filedOn, mark->period, mark->returnType);
            });
          });
  dialog->open();
}

void GstFiledScreen::unmark(const GstFiling& filing) {
  const auto t = texts();
  // filing refers to an element of filings_, which a refresh may replace while the question is
  // open, so the id is copied for the answer.
  const std::string id = filing.id;
  // The pointer turns null when the page is destroyed, and a late answer then writes nothing.
  QPointer<GstFiledScreen> alive(this);
  askToConfirm(this, QStringLiteral("gstUnmarkAsk"), q(t.gstUnmark()),
               q(t.gstUnmarkAsk(GstFiledModel::tileTitle(t.localeCode(), filing))),
               QStringLiteral("gstUnmark"), q(t.gstUnmark()), t, [alive, id] {
                 if (alive) alive->write([id](BillingRepository& r) { r.unmarkGstFiled(id); });
               });
}

// Marking and undoing both pass through here. Neither touches filings_ itself; the tiles change
// when the live list reports the write.
void GstFiledScreen::write(std::function<void(BillingRepository&)> work) {
  runSettingsWrite(container_, this, std::move(work));
}

void GstFiledScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

void GstFiledScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
}

void GstFiledScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize hint = fab_->sizeHint();
  // Keeps the button 24 pixels from the right and bottom edges. On a 1000 by 700 page a 160 by 40
  // button lands at 816, 636.
  fab_->setGeometry(width() - hint.width() - 24, height() - hint.height() - 24, hint.width(),
                    hint.height());
  fab_->raise();
}

}  // namespace morvane
