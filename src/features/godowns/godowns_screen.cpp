#include "features/godowns/godowns_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/spinner.h"
#include "features/godowns/godown_dropdown.h"
#include "features/godowns/godown_form.h"
#include "features/godowns/godown_page_parts.h"
#include "features/godowns/godowns.h"
#include "features/godowns/godowns_page_model.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QIcon placeIcon(const QWidget* w, bool van) {
  return van ? QIcon::fromTheme(QStringLiteral("vehicle"),
                                w->style()->standardIcon(QStyle::SP_DriveNetIcon))
             : QIcon::fromTheme(QStringLiteral("warehouse"),
                                w->style()->standardIcon(QStyle::SP_DirHomeIcon));
}

QWidget* cardOf(QWidget* parent, const std::string& key, const QIcon& icon,
                const std::string& title, const std::string& subtitle, const QString& tag,
                std::function<void()> onTap) {
  auto* card = new GodownTapCard(std::move(onTap), parent);
  card->setObjectName(q(key));
  auto* row = new QHBoxLayout(card);
  auto* picture = new QLabel(card);
  picture->setPixmap(icon.pixmap(24, 24));
  row->addWidget(picture);
  auto* texts = new QVBoxLayout();
  auto* heading = new QLabel(q(title), card);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  texts->addWidget(heading);
  if (!subtitle.empty()) {
    auto* under = new QLabel(q(subtitle), card);
    under->setObjectName(QStringLiteral("godown-card-line"));
    under->setWordWrap(true);
    texts->addWidget(under);
  }
  row->addLayout(texts, 1);
  if (!tag.isEmpty()) {
    auto* chip = new QLabel(tag, card);
    chip->setProperty("chip", true);
    row->addWidget(chip);
  }
  return card;
}

template <class T>
T valueOr(const AsyncValue<T>& v) {
  const auto* value = v.valueOrNull();
  return value ? *value : T{};
}

}  // namespace

GodownsScreen::GodownsScreen(ProviderContainer& container, Open open, QWidget* parent)
    : QWidget(parent), container_(container), open_(std::move(open)) {
  setObjectName(QStringLiteral("godowns-screen"));
  ensureBuilt();
}

bool GodownsScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void GodownsScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* bar = godownTopBar(this, page, q(t.manageGodowns()));
  auto* transfers = godownTextButton(this, "open-transfers", q(t.transferStock()));
  transfers->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  bar->addWidget(transfers);
  add_ = new QPushButton(q(t.addGodown()), this);
  add_->setObjectName(QStringLiteral("godown-add"));
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  bar->addWidget(add_);
  column_ = godownPageColumn(this, page);

  connect(transfers, &QPushButton::clicked, this, [this] {
    if (open_) open_("/transfers");
  });
  connect(add_, &QPushButton::clicked, this,
          [this] { showGodownForm(this, container_, std::nullopt); });

  auto refresh = [this] { showBody(); };
  watches_.push_back(container_.listen(allGodownsProvider, refresh));
  watches_.push_back(container_.listen(allFirmsProvider, refresh));
  watches_.push_back(container_.listen(editRightsProvider, refresh));
  watches_.push_back(container_.listen(canWriteProvider, refresh));
  watches_.push_back(container_.listen(counterGodownProvider, refresh));
  showBody();
}

void GodownsScreen::showBody() {
  const auto& t = TextScope::of(this);
  const bool canEdit =
      canEditGodowns(container_.read(editRightsProvider), container_.read(canWriteProvider));
  add_->setVisible(canEdit);

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  const auto godownsValue = container_.read(allGodownsProvider);
  const auto firmsValue = container_.read(allFirmsProvider);
  if (godownsValue.isLoading() || firmsValue.isLoading()) {
    column->addWidget(new Spinner(body));
  } else {
    const auto godowns = valueOr(godownsValue);
    const auto firms = valueOr(firmsValue);
    for (const auto& card : mainGodownCards(t, firms))
      column->addWidget(cardOf(body, card.key, placeIcon(this, false), card.title, card.subtitle,
                               q(t.godownMainTag()), {}));
    for (const auto& g : godowns) {
      std::function<void()> edit;
      if (canEdit) edit = [this, g] { showGodownForm(this, container_, g); };
      auto* card = cardOf(body, "godown-" + g.name, placeIcon(this, g.kind == "van"), g.name,
                          godownCardLine(t, g, firms), {}, edit);
      if (canEdit) {
        auto* pencil = new QToolButton(card);
        pencil->setObjectName(QStringLiteral("godown-edit"));
        pencil->setAutoRaise(true);
        pencil->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                         style()->standardIcon(QStyle::SP_FileDialogContentsView)));
        pencil->setToolTip(q(t.edit()));
        connect(pencil, &QToolButton::clicked, this, edit);
        static_cast<QHBoxLayout*>(card->layout())->addWidget(pencil);
      }
      column->addWidget(card);
    }
    if (godowns.empty()) {
      auto* empty = new QWidget(body);
      auto* inner = new QVBoxLayout(empty);
      auto* icon = new QLabel(empty);
      icon->setPixmap(placeIcon(this, false).pixmap(56, 56));
      inner->addWidget(icon, 0, Qt::AlignHCenter);
      auto* text = new QLabel(q(t.godownListEmpty()), empty);
      text->setObjectName(QStringLiteral("godown-empty"));
      text->setWordWrap(true);
      text->setAlignment(Qt::AlignCenter);
      inner->addWidget(text);
      if (canEdit) {
        auto* first = new QPushButton(q(t.addFirstGodown()), empty);
        first->setObjectName(QStringLiteral("godown-add-first"));
        connect(first, &QPushButton::clicked, this,
                [this] { showGodownForm(this, container_, std::nullopt); });
        inner->addWidget(first, 0, Qt::AlignHCenter);
      }
      column->addWidget(empty);
    } else {
      auto* heading = new QLabel(q(t.godownThisCounter()), body);
      heading->setProperty("textStyle", QStringLiteral("titleSmall"));
      column->addWidget(heading);
      column->addWidget(new QLabel(q(t.godownThisCounterHint()), body));
      const auto stored = container_.read(counterGodownProvider);
      const auto counter = stored.valueOrNull() ? *stored.valueOrNull() : std::nullopt;
      auto* dropdown = new GodownDropdown(
          container_, t, GodownChoice{counter},
          [this](const std::optional<std::string>& id) {
            container_.notifier(counterGodownProvider).set(id);
          },
          body);
      dropdown->setObjectName(QStringLiteral("counter-godown"));
      column->addWidget(dropdown);
    }
  }
  replaceGodownPart(body_, body, column_);
}

}  // namespace morvane
