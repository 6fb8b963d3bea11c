// The list is live; the title, the search field and the list are made once with the page
// so that typing keeps its focus and a live change keeps the list's scroll and current
// row: only the rows follow each keystroke and each new list, by payment id. The add
// button starts the payment flow without a party, so it opens with the party picker.
#include "features/parties/money_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/spinner.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_providers.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MoneyScreen::MoneyScreen(ProviderContainer& container, std::string direction, QWidget* parent)
    : QWidget(parent), container_(container), model_(std::move(direction)) {
  setObjectName(QStringLiteral("money-screen"));
  content_ = narrowPageColumn(this);
  content_->setContentsMargins(16, 16, 16, 96);
  // The widget that carries the column; the title, the search field, the list and the state views
  // are made as its children.
  QWidget* holder = content_->parentWidget();
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  add_ = dialogButton(this, q("add-money-" + model_.direction()), QString(), "fab");
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(add_, &QPushButton::clicked, this, [this] {
    container_.read(recordPaymentProvider)(container_, this, model_.isIn(), std::nullopt,
                                           std::nullopt);
  });
  bottom->addWidget(add_);
  // narrowPageColumn gave this page a QVBoxLayout, which the cast relies on. The button row goes
  // below the scrolling area, so it stays in view while the list scrolls.
  static_cast<QVBoxLayout*>(layout())->addLayout(bottom);

  title_ = new QLabel(holder);
  title_->setObjectName(QStringLiteral("money-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title_);
  // A box of its own, so that clearColumn can empty it on each redraw without touching the title,
  // the search field or the list.
  state_ = new QVBoxLayout();
  content_->addLayout(state_);

  search_ = new QLineEdit(holder);
  search_->setObjectName(QStringLiteral("money-search"));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    showRows();
  });

  content_->addWidget(search_);
  list_ = new FaceList(holder);
  list_->setObjectName(QStringLiteral("money-list"));
  // One icon is registered, chosen by the screen's direction; each face refers to it by index 0.
  list_->setIcons(
      {style()->standardIcon(model_.isIn() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp)});
  connect(list_, &FaceList::opened, this, [this](const std::string& id) {
    if (auto router = container_.read(routerProvider)) router->push("/payment/" + id);
  });
  content_->addWidget(list_);
  content_->addStretch(1);
  // Both stay hidden until redraw finds at least one payment.
  search_->hide();
  list_->hide();

  auto again = [this] { redraw(); };
  // The subscriptions are kept in watches_ for the life of the page. A change in any of the three
  // runs the full redraw, since the rights and the write permission decide whether the add button
  // shows.
  watches_.push_back(container_.listen(moneyProvider(model_.direction()), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  // Draws the first state without waiting for a change.
  redraw();
}

void MoneyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void MoneyScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // showEvent compares this with the current locale, so a page shown again in the same language is
  // not redrawn.
  drawnLanguage_ = t.localeCode();
  add_->setText(q(model_.title(t)));
  add_->setVisible(
      model_.offersAdd(container_.read(rightsProvider), container_.read(canWriteProvider)));
  search_->setPlaceholderText(q(t.search()));
  title_->setText(q(model_.title(t)));
  // The old spinner, error or empty text goes first; otherwise each redraw would add another below
  // it.
  clearColumn(state_);
  QWidget* holder = content_->parentWidget();
  const auto value = container_.read(moneyProvider(model_.direction()));
  const auto* payments = value.valueOrNull();
  // Judged by the payments themselves, not by the rows the search leaves, so a search that finds
  // nothing keeps its field on the page to be changed.
  const bool listed = payments && !payments->empty();
  search_->setVisible(listed);
  list_->setVisible(listed);
  // Tested before the missing value, so a failure without payments shows the error rather than an
  // endless spinner.
  if (value.hasError()) {
    state_->addWidget(new ErrorView(value.error(), {}, holder));
    return;
  }
  if (!payments) {
    state_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    return;
  }
  if (payments->empty()) {
    const QIcon arrow =
        style()->standardIcon(model_.isIn() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
    auto* empty = new EmptyState(q(t.noMoneyEntries()), arrow, nullptr, holder);
    empty->setObjectName(QStringLiteral("money-empty"));
    state_->addWidget(empty);
  }
  // Also reached when there are no payments, so that faces left from before are cleared.
  showRows();
}

void MoneyScreen::showRows() {
  const auto value = container_.read(moneyProvider(model_.direction()));
  const auto* payments = value.valueOrNull();
  // With no value to draw from, the faces are left as they are.
  if (!payments) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  std::vector<RowFace> faces;
  // rows() returns fresh rows by value, so the id can be moved out of each.
  for (MoneyRow& r : model_.rows(t, *payments)) {
    RowFace face;
    face.key = std::move(r.id);
    face.icon = 0;
    face.title = q(r.name);
    face.lines = {q(r.details)};
    face.figure = q(r.amount);
    face.figureStruck = r.cancelled;
    faces.push_back(std::move(face));
  }
  list_->setFaces(std::move(faces));
}

}  // namespace morvane
