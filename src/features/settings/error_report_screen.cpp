// The log tells its changes on a thread of its own, so the page looks at the change
// counter on a short timer instead and redraws on the UI thread when it moved.
#include "features/settings/error_report_screen.h"

#include "app/state/container.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/error_log/error_log.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/widgets/card.h"
#include "features/settings/error_box.h"
#include "features/settings/upkeep_page.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ErrorReportScreen::ErrorReportScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), log_(shownErrorLog()) {
  setObjectName(QStringLiteral("ErrorReportScreen"));
  // Loading comes before the first refresh(), so the first drawing already works on the loaded
  // log.
  log_.load();
  column_ = addScrollingColumn(this);
  watch_ = new QTimer(this);
  watch_->setInterval(250);
  connect(watch_, &QTimer::timeout, this, [this] {
    // Several changes between two ticks cost one redraw, and a change shows after about a quarter
    // of a second at most while the UI thread is free.
    if (log_.changes() != shownChanges_) refresh();
  });
  watch_->start();
  refresh();
}

std::string ErrorReportScreen::subtitle(const ErrorEntry& entry) {
  // The entry's time is in microseconds and Qt wants milliseconds: 1739197800000000 becomes
  // 1739197800000, which is 2025-02-10 14:30 in UTC. The text shows it in the computer's local
  // time.
  std::string out = QDateTime::fromMSecsSinceEpoch(entry.time / 1000)
                        .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                        .toStdString();
  if (entry.page && !entry.page->empty()) out += " · " + *entry.page;
  if (entry.count > 1) out += " · ×" + std::to_string(entry.count);
  return out;
}

std::string ErrorReportScreen::fullReport() const { return log_.report(log_.entries()); }

void ErrorReportScreen::copyAll() {
  // The button is disabled for an empty log, but the method is public and the log can change
  // between two redraws, so it is asked again. An empty log leaves the clipboard as it was.
  if (log_.entries().empty()) return;
  QApplication::clipboard()->setText(q(fullReport()));
  showMessage(this, q(TextScope::ofOrEnglish(this).copied()));
}

void ErrorReportScreen::saveAll() {
  if (!log_.entries().empty()) saveErrorReport(this, container_, fullReport());
}

void ErrorReportScreen::clearAll() {
  log_.clear();
  // Redraws at once instead of waiting for the next tick of the timer.
  refresh();
}

void ErrorReportScreen::refresh() {
  const auto t = TextScope::ofOrEnglish(this);
  // The counter is read before the entries. A change that lands between the two reads then leaves
  // an older number here, and the next tick redraws; in the reverse order that change would count
  // as shown and stay off the page.
  shownChanges_ = log_.changes();
  const auto entries = log_.entries();
  // Has to come before any widget below is made, as body_ is their parent.
  auto* column = freshBody(column_, body_);
  auto* title = new QLabel(q(t.errReportTitle()), body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* hint = new QLabel(q(t.errReportHint()), body_);
  hint->setObjectName(QStringLiteral("errReportHint"));
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* row = new QWidget(body_);
  auto* buttons = new FlowLayout(row, 8, 8);
  auto button = [&](const char* key, const std::string& text, QStyle::StandardPixmap icon,
                    void (ErrorReportScreen::*action)()) {
    auto* b = new QPushButton(style()->standardIcon(icon), q(text), row);
    b->setObjectName(QLatin1String(key));
    // Uses the same snapshot of the entries as the tiles below, so the buttons and the list agree
    // within one drawing.
    b->setEnabled(!entries.empty());
    connect(b, &QPushButton::clicked, this, action);
    buttons->addWidget(b);
  };
  button("errCopy", t.errCopy(), QStyle::SP_FileIcon, &ErrorReportScreen::copyAll);
  button("errSave", t.errSave(), QStyle::SP_DialogSaveButton, &ErrorReportScreen::saveAll);
  button("clear", t.clear(), QStyle::SP_TrashIcon, &ErrorReportScreen::clearAll);
  column->addWidget(row);

  if (entries.empty()) {
    auto* none = new EmptyState(
        q(t.errReportEmpty()), style()->standardIcon(QStyle::SP_DialogApplyButton), nullptr, body_);
    none->setObjectName(QStringLiteral("errReportEmpty"));
    column->addWidget(none);
  }
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (const auto& entry : entries) {
    auto* card = new Card(body_);
    card->setObjectName(QStringLiteral("errEntry"));
    auto* head = new QToolButton(card);
    head->setObjectName(QStringLiteral("errEntryHead"));
    head->setCheckable(true);
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setIcon(style()->standardIcon(entry.kind == "page" ? QStyle::SP_FileLinkIcon
                                                             : QStyle::SP_MessageBoxCritical));
    // Cuts the message at 1200 pixels measured in the head's own font, so one long error cannot
    // stretch the page. The report below is made from the uncut entry.
    const QString message = head->fontMetrics().elidedText(q(entry.message), Qt::ElideRight, 1200);
    head->setText(message + "\n" + q(subtitle(entry)));
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    card->column()->addWidget(head);
    auto* report = new QLabel(q(log_.report({entry})), card);
    report->setObjectName(QStringLiteral("errEntryReport"));
    report->setFont(mono);
    report->setWordWrap(true);
    report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Reports start hidden on each redraw, so a tile that was open closes when the log changes.
    // The toggled signal passes its checked state straight to setVisible.
    report->setVisible(false);
    card->column()->addWidget(report);
    connect(head, &QToolButton::toggled, report, &QWidget::setVisible);
    column->addWidget(card);
  }
  // A widget added to a parent that is already visible stays hidden until it is shown, which is
  // the case on each redraw after the first.
  body_->show();
}

void ErrorReportScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fetched inside refresh(), so drawing again is enough to change the language.
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
