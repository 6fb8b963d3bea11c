// The box never fails itself: outside a text scope it speaks English, outside the
// container it has no Save, and without a factory to call again it has no Try again.
#include "features/settings/error_box.h"

#include "app/sharing/sharing_providers.h"
#include "app/state/container.h"
#include "app/state/platform_providers.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/widgets/card.h"
#include "features/sharing/share/save_as.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Puts `next` where `old` stood in its parent's layout and lets `old` go.
void replaceInPlace(QWidget* old, QWidget* next) {
  QWidget* parent = old->parentWidget();
  // In a layout the new widget takes the old one's index, so the neighbours keep their order.
  // Without a layout there is no index to take over and the geometry is copied by hand.
  if (parent && parent->layout()) {
    // replaceWidget returns the layout item that held the old widget and leaves it to the caller,
    // hence the delete. It frees the item, not the widget, which is let go below.
    if (auto* item = parent->layout()->replaceWidget(old, next)) delete item;
  } else {
    next->setGeometry(old->geometry());
  }
  next->show();
  old->hide();
  // Deferred on purpose: the click that leads here can come from a button inside the old widget,
  // and its handler is still running at this point.
  old->deleteLater();
}

}  // namespace

ErrorLog& shownErrorLog() {
  if (ErrorLog* log = installedErrorLog()) return *log;
  return ErrorLog::instance();
}

FitBox::FitBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FitBox"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FitBox::setChild(QWidget* child) {
  child_ = child;
  // setParent hides a widget, so a child handed over after the FitBox is on screen has to be shown
  // by the caller. A child set before that appears together with the FitBox.
  child_->setParent(this);
  child_->setGeometry(rect());
}

void FitBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // There is no layout here, so the child follows the size through this handler alone.
  if (child_) child_->setGeometry(rect());
}

ErrorBox::ErrorBox(std::optional<ErrorEntry> entry, PagePartFailure failure,
                   ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      entry_(std::move(entry)),
      failure_(std::move(failure)),
      container_(container) {
  setObjectName(QStringLiteral("ErrorBox"));
  const auto t = TextScope::ofOrEnglish(parent);
  // A box without a parent has no direction to inherit, so left to right is set explicitly.
  if (!parent || parent->layoutDirection() == Qt::LayoutDirectionAuto) {
    setLayoutDirection(Qt::LeftToRight);
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("errBox"));
  card->setTone("error");
  outer->addWidget(card);
  auto* cardLayout = card->column();
  auto* scroll = new QScrollArea(card);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  scroll->setWidget(content);
  cardLayout->addWidget(scroll);

  auto* head = new QHBoxLayout();
  auto* icon = new QLabel(content);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(20, 20));
  head->addWidget(icon);
  auto* title = new QLabel(q(t.errBoxTitle()), content);
  title->setObjectName(QStringLiteral("errBoxTitle"));
  title->setWordWrap(true);
  head->addWidget(title, 1);
  column->addLayout(head);
  auto* hint = new QLabel(q(t.errBoxHint()), content);
  hint->setObjectName(QStringLiteral("errBoxHint"));
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* message = new QLabel(q(entry_ ? entry_->message : failure_.description), content);
  message->setObjectName(QStringLiteral("errBoxMessage"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono = scaledFont(mono, 0.85);
  message->setFont(mono);
  message->setWordWrap(true);
  // Caps the label at three text lines: with a line spacing of 15 pixels it grows to 45 at most.
  // Copy and Save take their text from report(), not from this label, so the cap does not reach
  // them.
  message->setMaximumHeight(QFontMetrics(mono).lineSpacing() * 3);
  column->addWidget(message);

  auto* buttonRow = new QWidget(content);
  auto* buttons = new FlowLayout(buttonRow, 8, 8);
  copyButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), q(t.errCopy()),
                                buttonRow);
  copyButton_->setObjectName(QStringLiteral("errCopy"));
  connect(copyButton_, &QPushButton::clicked, this, &ErrorBox::copy);
  buttons->addWidget(copyButton_);
  if (container_) {
    auto* save = new QPushButton(q(t.errSave()), buttonRow);
    save->setObjectName(QStringLiteral("errSave"));
    save->setProperty("variant", QStringLiteral("outlined"));
    connect(save, &QPushButton::clicked, this, &ErrorBox::save);
    buttons->addWidget(save);
  }
  if (failure_.rebuild) {
    auto* retry =
        new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), q(t.retry()), buttonRow);
    retry->setObjectName(QStringLiteral("retry"));
    retry->setProperty("variant", QStringLiteral("outlined"));
    connect(retry, &QPushButton::clicked, this, &ErrorBox::tryAgain);
    buttons->addWidget(retry);
  }
  column->addWidget(buttonRow);
  column->addStretch(1);
}

// With no entry at hand the failure enters the log when a report is asked for, not when the box is
// built, and the entry that recordException returns is the one reported.
std::string ErrorBox::report() const {
  ErrorLog& log = shownErrorLog();
  if (entry_) return log.report({*entry_});
  return log.report({log.recordException(failure_.error, std::nullopt, "page")});
}

void ErrorBox::copy() {
  QApplication::clipboard()->setText(q(report()));
  // Nothing in this class sets the flag, the text or the icon back, so the button goes on saying
  // that the report was copied.
  copyDone_ = true;
  const auto t = TextScope::ofOrEnglish(this);
  copyButton_->setText(q(t.copied()));
  copyButton_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void ErrorBox::save() {
  if (container_) saveErrorReport(this, *container_, report());
}

void ErrorBox::tryAgain() {
  if (!failure_.rebuild) return;
  // Climbs to the nearest FitBox, since that is the widget standing in the page's layout;
  // replacing just the inner box would leave the new part inside the old frame. A box used without
  // a FitBox is replaced itself.
  QWidget* holder = parentWidget();
  while (holder && !dynamic_cast<FitBox*>(holder)) holder = holder->parentWidget();
  if (!holder) holder = this;
  QWidget* place = holder->parentWidget();
  // The new part is built before the old box is touched, so a null result leaves the error box
  // where it is.
  QWidget* next = buildRebuildablePagePart(place, failure_.rebuild);
  if (next) replaceInPlace(holder, next);
}

QWidget* errorBoxBuilder(const PagePartFailure& failure, QWidget* parent,
                         ProviderContainer* container) {
  std::optional<ErrorEntry> entry;
  const auto newest = shownErrorLog().entries();
  // Comparing with the newest entry ties the box to the error logged last. If a different error
  // was logged in between, the messages differ, the entry stays empty and report() records the
  // failure itself.
  if (!newest.empty() && newest.front().message == failure.description) entry = newest.front();
  auto* fit = new FitBox(parent);
  // Built with the page as parent so that the constructor can read the texts and the layout
  // direction there; setChild then moves the box under the FitBox.
  fit->setChild(new ErrorBox(entry, failure, container, parent));
  return fit;
}

void installErrorBox(ProviderContainer& container) {
  // The builder keeps this plain pointer after the function returns, so the container must live as
  // long as the builder can be called.
  ProviderContainer* c = &container;
  setPagePartErrorBuilder([c](const PagePartFailure& failure, QWidget* parent) {
    return errorBoxBuilder(failure, parent, c);
  });
}

void saveErrorReport(QWidget* page, ProviderContainer& container, const std::string& report) {
  // Two paths lead to the same message: the catch takes what is thrown before saveAs returns,
  // while the callback takes the error saveAs reports through it.
  try {
    const std::shared_ptr<PreferencesStore> preferences = container.read(preferencesStoreProvider);
    // The page can be closed before the callback runs. The QPointer is null then and the error is
    // dropped instead of being shown on a deleted widget.
    QPointer<QWidget> self(page);
    saveAs(pageContextOf(page), *preferences, container.read(fileServicesProvider),
           TextScope::ofOrEnglish(page), QByteArray::fromStdString(report), q(errorFileName()),
           [self](bool, std::exception_ptr error) {
             if (self && error) showError(self, error);
           });
  } catch (...) {
    showError(page, std::current_exception());
  }
}

std::string errorFileName() {
  return "morvane-error-" +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")).toStdString() +
         ".txt";
}

}  // namespace morvane
