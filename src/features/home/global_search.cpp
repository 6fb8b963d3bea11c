// Every list change and every bill answer rebuilds the rows from the model; a bill
// answer for an older query is dropped by the model, so the rows always belong to the
// latest text.
#include "features/home/global_search.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/tap_once.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// One result row; a row that may open reacts to a click.
class SearchHit : public QFrame {
 public:
  SearchHit(const QIcon& icon, const QString& title, const QString& subtitle,
            const QString& trailing, std::function<void()> open, QWidget* parent)
      : QFrame(parent), open_(std::move(open)) {
    auto* row = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(20, 20));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->addWidget(new QLabel(title, this));
    if (!subtitle.isEmpty()) {
      auto* sub = new QLabel(subtitle, this);
      sub->setObjectName(QStringLiteral("search-row-subtitle"));
      sub->setStyleSheet(QStringLiteral("font-size: 12px;"));
      words->addWidget(sub);
    }
    row->addLayout(words, 1);
    if (!trailing.isEmpty()) row->addWidget(new QLabel(trailing, this));
    setCursor(open_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setEnabled(bool(open_));
    tapOncePerDoubleClick(this);
  }
  void activate() {
    if (open_) open_();
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) activate();
  }

 private:
  std::function<void()> open_;
};

QLabel* heading(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(q(text), parent);
  label->setProperty("textStyle", QStringLiteral("titleMedium"));
  label->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: 500;"));
  return label;
}

template <class T>
std::vector<T> valuesOf(const AsyncValue<std::vector<T>>& value) {
  const auto* v = value.valueOrNull();
  return v ? *v : std::vector<T>();
}

bool mayOpenProducts(ProviderContainer& c) {
  if (!c.read(canWriteProvider)) return false;
  for (const auto& right : c.read(rightsProvider))
    if (right == "items" || right == "stock") return true;
  return false;
}

}  // namespace

SearchDialog::SearchDialog(ProviderContainer& container, QWidget* parent,
                           std::function<void(const std::string&)> pushPage)
    : QDialog(parent), container_(container), pushPage_(std::move(pushPage)) {
  setObjectName(QStringLiteral("search-dialog"));
  const auto& texts = TextScope::of(parent);
  auto* column = new QVBoxLayout(this);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("search-field"));
  field_->setPlaceholderText(q(texts.searchAnything()));
  field_->addAction(QIcon::fromTheme(QStringLiteral("edit-find"),
                                     style()->standardIcon(QStyle::SP_FileDialogContentsView)),
                    QLineEdit::LeadingPosition);
  column->addWidget(field_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  results_ = new QWidget(scroll);
  list_ = new QVBoxLayout(results_);
  list_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(results_);
  column->addWidget(scroll, 1);
  setMaximumSize(560, 560);
  resize(560, 560);
  connect(field_, &QLineEdit::textChanged, this, &SearchDialog::onTextChanged);
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (const auto target = model_.enterTarget()) openPath(*target);
  });
  rightsWatch_ = container_.listen(rightsProvider, [this] { readLists(); });
  model_.setMayOpenProducts(mayOpenProducts(container_));
  rebuild();
  field_->setFocus();
}

void SearchDialog::onTextChanged(const QString& text) {
  const auto ticket = model_.setQuery(text.toStdString());
  watchLists();
  readLists();
  if (!ticket) return;
  auto queries = container_.read(queriesProvider);
  const std::string query = model_.query();
  QPointer<SearchDialog> self(this);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([queries, query] { return queries->findBills(query); },
                        [self, ticket = *ticket](BackgroundResult<std::vector<BillSummary>>& r) {
                          if (!self) return;
                          if (self->model_.billsAnswered(ticket, r.value())) self->rebuild();
                        });
}

void SearchDialog::watchLists() {
  partiesWatch_ = {};
  itemsWatch_ = {};
  serialsWatch_ = {};
  if (model_.query().empty()) return;
  const std::string query = model_.query();
  partiesWatch_ = container_.listen(partiesProvider(query), [this] { readLists(); });
  itemsWatch_ = container_.listen(itemsProvider(query), [this] { readLists(); });
  serialsWatch_ = container_.listen(serialHistoryProvider(SerialHistoryFilter{std::nullopt, query}),
                                    [this] { readLists(); });
}

void SearchDialog::readLists() {
  model_.setMayOpenProducts(mayOpenProducts(container_));
  const std::string query = model_.query();
  if (!query.empty()) {
    model_.setParties(valuesOf(container_.read(partiesProvider(query))));
    model_.setItems(valuesOf(container_.read(itemsProvider(query))));
    model_.setSerials(
        valuesOf(container_.read(serialHistoryProvider(SerialHistoryFilter{std::nullopt, query}))));
  } else {
    model_.setParties({});
    model_.setItems({});
    model_.setSerials({});
  }
  rebuild();
}

void SearchDialog::rebuild() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  if (model_.query().empty()) {
    list_->addStretch(1);
    return;
  }
  const auto& texts = TextScope::of(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
  if (model_.empty()) {
    auto* none = new QLabel(q(texts.noResults()), results_);
    none->setObjectName(QStringLiteral("search-nothing"));
    list_->addWidget(none);
    list_->addStretch(1);
    return;
  }
  auto opener = [this](std::string path) {
    return [this, path = std::move(path)] { openPath(path); };
  };
  auto add = [&](const std::string& key, const QIcon& icon, const std::string& title,
                 const std::string& subtitle, const std::string& trailing,
                 std::function<void()> open) {
    auto* row = new SearchHit(icon, q(title), q(subtitle), q(trailing), std::move(open), results_);
    row->setObjectName(q(key));
    list_->addWidget(row);
  };
  auto* s = style();
  if (!model_.bills().empty()) {
    list_->addWidget(heading(texts.billsLabel(), results_));
    for (const auto& bill : model_.bills()) {
      add("search-bill-" + bill.invoice.id, s->standardIcon(QStyle::SP_FileIcon),
          bill.number + "  " + bill.partyName.value_or(texts.walkIn()), bill.invoice.invoiceDate,
          Money(bill.invoice.totalPaise).format(), opener(GlobalSearchModel::billRoute(bill)));
    }
  }
  if (!model_.parties().empty()) {
    list_->addWidget(heading(texts.parties(), results_));
    for (const auto& party : model_.parties()) {
      add("search-party-" + party.party.id, s->standardIcon(QStyle::SP_DirHomeIcon),
          party.party.name, party.party.phone.value_or(""), Money(party.balancePaise).format(),
          opener(GlobalSearchModel::partyRoute(party)));
    }
  }
  if (!model_.items().empty()) {
    list_->addWidget(heading(texts.items(), results_));
    for (const auto& item : model_.items()) {
      add("search-item-" + item.item.id, s->standardIcon(QStyle::SP_DriveHDIcon), item.item.name,
          "", Money(item.item.salePricePaise).format(),
          model_.mayOpenProducts() ? opener(GlobalSearchModel::itemRoute(item))
                                   : std::function<void()>());
    }
  }
  if (!model_.serials().empty()) {
    list_->addWidget(heading(texts.psSerials(), results_));
    const std::string today = businessToday(container_);
    for (const auto& group : model_.serials()) {
      std::string lines;
      for (const auto& move : group.moves) {
        if (!lines.empty()) lines += "\n";
        lines += serialMoveText(texts, move, today);
      }
      add("search-serial-" + group.serial, s->standardIcon(QStyle::SP_FileDialogInfoView),
          group.serial + "  ·  " + group.moves.front().itemName, lines, "",
          opener(serialRoute(group.moves)));
    }
  }
  list_->addStretch(1);
}

void SearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  if (!over) return;
  const QRect area = over->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + 48);
}

void SearchDialog::openPath(const std::string& path) {
  auto push = pushPage_;
  ProviderContainer* c = &container_;
  accept();
  if (push) {
    push(path);
  } else {
    c->read(routerProvider)->push(path);
  }
}

SearchDialog* openSearch(QWidget* context, ProviderContainer& container) {
  // Parented to the page area, not the window: the window sits above the text scope.
  auto* dialog = new SearchDialog(container, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace morvane
