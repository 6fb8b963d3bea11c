/*
 * Builds the form fields, chips, labels, page columns and cards from plain Qt widgets, and runs a
 * repository write in the background. addPageBody makes the column that addLoadState and clearRows
 * later fill and empty, and the button row that addFab puts its button in. Object names carry the
 * callers' keys, while dynamic properties such as "variant" and "textStyle" mark the look. A write
 * goes from runMoneyWrite to the background runner and comes back as a done call, after a failure
 * has been shown.
 */
#include "features/money/money_widgets.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/tap_once.h"

namespace morvane {

std::string MoneyFormField::text() const { return edit->text().toStdString(); }

// No message both empties and hides the label, so a field without an error gives it no room. A
// message that is present but empty still shows the label.
void MoneyFormField::showError(const std::optional<std::string>& message) const {
  error->setText(message ? QString::fromStdString(*message) : QString());
  error->setVisible(message.has_value());
}

// Caption, edit and error line sit in one box added to the caller's layout, so removing that box
// takes the whole field away. The returned struct only points at widgets the box owns and must not
// outlive them.
MoneyFormField addMoneyFormField(QWidget* parent, QBoxLayout* into, const QString& key,
                                 const QString& label, bool amount) {
  MoneyFormField field;
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* caption = new QLabel(label, box);
  column->addWidget(caption);
  auto* line = new QHBoxLayout();
  line->setSpacing(4);
  if (amount) line->addWidget(new QLabel(QStringLiteral("\u20b9 "), box));
  field.edit = new QLineEdit(box);
  field.edit->setObjectName(key);
  if (amount) {
    field.edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The pattern limits the characters, not their form: a pasted "₹ 1,250.50" fits, but so does
    // "1.2.3", so whoever reads text() still has to parse it.
    field.edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-0-9.,\u20b9 ]*")), field.edit));
  }
  caption->setBuddy(field.edit);
  line->addWidget(field.edit, 1);
  column->addLayout(line);
  field.error = new QLabel(box);
  field.error->setObjectName(key + QStringLiteral("-error"));
  field.error->setProperty("textRole", QStringLiteral("error"));
  field.error->setWordWrap(true);
  field.error->hide();
  column->addWidget(field.error);
  into->addWidget(box);
  return field;
}

QPushButton* selectChip(QWidget* parent, const QString& key, const QString& text, bool selected) {
  auto* chip = new QPushButton(text, parent);
  chip->setObjectName(key);
  chip->setProperty("variant", QStringLiteral("chip"));
  chip->setCheckable(true);
  chip->setChecked(selected);
  // Inside a dialog an auto-default button can be pressed by Enter, which would change the choice
  // while another field is being filled.
  chip->setAutoDefault(false);
  return chip;
}

QLabel* styledLabel(QWidget* parent, const QString& text, const char* textStyle) {
  auto* label = new QLabel(text, parent);
  if (textStyle) label->setProperty("textStyle", QString::fromLatin1(textStyle));
  return label;
}

QLabel* boldLabel(QWidget* parent, const QString& text, const char* textStyle) {
  auto* label = styledLabel(parent, text, textStyle);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// fabRow stays null unless withFab is true, and addFab uses it without a check, so only a page
// made with withFab may call addFab.
PageBody addPageBody(QWidget* page, bool withFab) {
  PageBody body;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  body.content = new QWidget();
  body.rows = new QVBoxLayout(body.content);
  // The page's column takes the width up to its maximum, so an account's or an entry's
  // name is cut only where the window is narrow.
  body.content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  scroll->setWidget(new Narrow(body.content, 640));
  column->addWidget(scroll, 1);
  if (withFab) {
    body.fabRow = new QWidget(page);
    auto* line = new QHBoxLayout(body.fabRow);
    line->addStretch(1);
    column->addWidget(body.fabRow);
  }
  return body;
}

// takeAt moves the later items down, so the same index is taken until keep are left: with 5 items
// and keep 2, index 2 is taken three times. Nested layouts are emptied whole, as keep counts only
// at the top level.
void clearRows(QLayout* layout, int keep) {
  while (layout->count() > keep) {
    QLayoutItem* old = layout->takeAt(keep);
    // Deleting a widget's layout item leaves the widget alive, so the widget is retired
    // separately. A nested layout is its own item and has to be emptied before the delete below.
    retireLater(old->widget());
    if (QLayout* inner = old->layout()) clearRows(inner);
    delete old;
  }
}

// A failure is shown even when ready is true. On false nothing was added and the caller goes on to
// fill the rows itself.
bool addLoadState(QVBoxLayout* rows, QWidget* content, const std::exception_ptr& error,
                  bool ready) {
  if (error)
    rows->addWidget(new ErrorView(error, {}, content));
  else if (!ready)
    rows->addWidget(new Spinner(content), 0, Qt::AlignCenter);
  else
    return false;
  rows->addStretch(1);
  return true;
}

QPushButton* addFab(QWidget* fabRow, const QString& key, const QString& text,
                    std::function<void()> onClick) {
  auto* button = new QPushButton(text, fabRow);
  button->setObjectName(key);
  button->setProperty("variant", QStringLiteral("fab"));
  button->setIcon(QIcon::fromTheme(QStringLiteral("list-add"),
                                   fabRow->style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
  // With fabRow as the context, the click is no longer delivered once that row is destroyed.
  QObject::connect(button, &QPushButton::clicked, fabRow, std::move(onClick));
  fabRow->layout()->addWidget(button);
  return button;
}

TapCard::TapCard(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setProperty("card", true);
  setCursor(Qt::PointingHandCursor);
  tapOncePerDoubleClick(this);
}

// A tap counts on release and only inside the card, so pressing, dragging off and letting go does
// nothing.
void TapCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
    onTap_();
}

// work runs on another thread and must not touch widgets; done is where the page may react.
void runMoneyWrite(QWidget* page, ProviderContainer& container,
                   std::function<void(BillingRepository&)> work, std::function<void(bool)> done) {
  const QPointer<QWidget> guard(page);
  try {
    auto repository = container.read(repositoryProvider);
    // work is moved into the task but done is copied, because the catch below still needs it if
    // reading a provider or starting the task throws.
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, work = std::move(work)] { work(*repository); },
                          [guard, done](BackgroundResult<void>& result) {
                            bool ok = true;
                            try {
                              // value() throws the failure of the work again, so both outcomes
                              // pass through this one place.
                              result.value();
                            } catch (...) {
                              ok = false;
                              if (guard) showError(guard, std::current_exception());
                            }
                            if (done) done(ok);
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
    if (done) done(false);
  }
}

}  // namespace morvane
