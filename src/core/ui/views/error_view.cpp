// The text is made again when the language changes, since the failure is kept.
#include "core/ui/views/error_view.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/views/flow_layout.h"

namespace morvane {

ErrorView::ErrorView(const std::exception_ptr& error, const QList<QAbstractButton*>& actions,
                     QWidget* parent)
    : QWidget(parent), error_(error), text_(new QLabel(this)) {
  setObjectName("error-view");
  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one at the end share the spare height, which keeps the parts
  // together in the middle.
  column->addStretch(1);
  text_->setObjectName("error-view-text");
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  column->addWidget(text_);
  // Without a technical line technical_ stays null, so every use of it has to check first.
  if (showsTechnicalLine(error_)) {
    technical_ = new QLabel(technicalLine(error_), this);
    technical_->setObjectName("error-view-technical");
    technical_->setAlignment(Qt::AlignCenter);
    technical_->setWordWrap(true);
    technical_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont small = technical_->font();
    small = scaledFont(small, 0.85);
    technical_->setFont(small);
    // The look's quiet colour by its role, so that it follows a change of look.
    technical_->setStyleSheet(QStringLiteral("color: palette(dark);"));
    column->addSpacing(8);
    column->addWidget(technical_);
  }
  if (!actions.isEmpty()) {
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row, 12, 8);
    for (QAbstractButton* action : actions) flow->addWidget(action);
    column->addSpacing(16);
    column->addWidget(row);
  }
  column->addStretch(1);
  // The message label has been empty until now; this fills it the first time, by the same path as
  // later changes.
  relabel();
}

QString ErrorView::text() const { return text_->text(); }

QString ErrorView::technicalText() const { return technical_ ? technical_->text() : QString(); }

// friendlyError gets this widget as well as the failure, so its answer may depend on where the
// view sits. That is why a change of parent asks for the text again, as a change of language does.
void ErrorView::relabel() { text_->setText(friendlyError(this, error_)); }

// Only the message is made again; the technical line keeps the text it got in the constructor.
void ErrorView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) relabel();
  QWidget::changeEvent(event);
}

}  // namespace morvane
