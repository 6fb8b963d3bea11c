// The title, the hint and the list are made once and the rows follow the live list by
// sold line, so a live change keeps the list's scroll and current row; who may act is
// taken when the page is made, as is today, which decides which due dates show as overdue.
#include "features/parties/service_due_screen.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "app/router/router_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "core/ui/widgets/tinted_icon.h"
#include "features/parties/page_column.h"
#include "features/parties/service_due_model.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The values are positions in the icon list given to setIcons in the constructor, so the two
// orders must change together.
enum Icon { dueIcon, overdueIcon, chatIcon };
// Ties the enum to the constant in the header, so that reordering the icons fails to compile
// instead of marking the wrong rows.
static_assert(overdueIcon == ServiceDueScreen::kOverdueIcon);

// These keys are built once for the row's buttons and again in press to tell which one was hit.
// The differing prefixes keep the three keys of one row apart.
std::string chatKey(const ServiceDue& row) { return "service-wa-" + row.lineName; }
std::string laterKey(const ServiceDue& row) { return "service-later-" + row.lineName; }
std::string doneKey(const ServiceDue& row) { return "service-done-" + row.lineName; }

}  // namespace

// Builds the fixed widgets first, then the model, then the subscription, and draws last, because
// redraw uses all the widgets and the model.
ServiceDueScreen::ServiceDueScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("service-due-screen"));
  content_ = narrowPageColumn(this);
  QWidget* holder = content_->parentWidget();
  title_ = new QLabel(holder);
  title_->setObjectName(QStringLiteral("service-due-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  content_->addWidget(title_);
  // A layout of its own between title and hint, so redraw can clear the placeholder without
  // touching the fixed widgets.
  state_ = new QVBoxLayout();
  content_->addLayout(state_);
  hint_ = new QLabel(holder);
  hint_->setObjectName(QStringLiteral("service-due-hint"));
  hint_->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint_->setWordWrap(true);
  hint_->hide();
  content_->addWidget(hint_);
  list_ = new FaceList(holder);
  list_->setObjectName(QStringLiteral("service-due-list"));
  list_->setIcons({style()->standardIcon(QStyle::SP_BrowserReload),
                   toneIcon(style(), QStyle::SP_BrowserReload, MoneyTone::loss),
                   style()->standardIcon(QStyle::SP_CommandLink)});
  list_->hide();
  // The list reports only a line id, so the row is looked up afresh; a line that has left the list
  // opens nothing.
  connect(list_, &FaceList::opened, this, [this](const std::string& lineId) {
    const ServiceDue* row = rowOf(lineId);
    if (!row) return;
    if (auto router = container_.read(routerProvider)) router->push("/bill/" + row->billId);
  });
  connect(list_, &FaceList::pressed, this, &ServiceDueScreen::press);
  content_->addWidget(list_);
  content_->addStretch(1);
  // The window of the list starts on the day the page opens.
  container_.invalidate(serviceDueProvider);
  model_ = std::make_unique<ServiceDueModel>(container_);
  // The subscription is kept in watches_ with the screen, since its callback uses this. The direct
  // redraw after it shows the present state without waiting for a change.
  watches_.push_back(container_.listen(serviceDueProvider, [this] { redraw(); }));
  redraw();
}

// Defined here, where ServiceDueModel is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ServiceDueScreen::~ServiceDueScreen() = default;

void ServiceDueScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

// Brings texts, placeholder and rows in line with the provider's present value. It runs for each
// live change and for a change of language, so it must be repeatable: the state column is emptied
// before anything is added.
void ServiceDueScreen::redraw() {
  clearColumn(state_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = content_->parentWidget();
  title_->setText(q(t.serviceDueTitle()));
  hint_->setText(q(t.serviceDueHint()));
  const auto value = container_.read(serviceDueProvider);
  // A null result means there are no rows to show yet, and the helper has filled the state column
  // instead. That differs from a loaded but empty list, which gets the empty text below.
  const auto* rows = loadedOrPlaceholder(state_, value, holder);
  // Keeps a copy of what is shown, because taps and button presses are resolved against rows_.
  // Without loaded rows it becomes empty, which also hides the hint and the list.
  rows_ = rows ? *rows : std::vector<ServiceDue>();
  if (rows && rows->empty()) {
    auto* empty = new EmptyState(q(t.serviceNone()),
                                 style()->standardIcon(QStyle::SP_BrowserReload), nullptr, holder);
    empty->setObjectName(QStringLiteral("service-due-empty"));
    state_->addWidget(empty);
  }
  std::vector<RowFace> faces;
  faces.reserve(rows_.size());
  for (const ServiceDue& row : rows_) faces.push_back(face(t, row));
  list_->setFaces(std::move(faces));
  hint_->setVisible(!rows_.empty());
  list_->setVisible(!rows_.empty());
}

RowFace ServiceDueScreen::face(const AppLocalizations& t, const ServiceDue& row) const {
  RowFace face;
  face.key = row.lineId;
  face.card = true;
  // A line due yesterday gets the overdue icon; one due today does not, as the comparison is
  // strict.
  face.icon = model_->overdue(row) ? overdueIcon : dueIcon;
  face.title = q(ServiceDueModel::title(row));
  face.lines = {q(ServiceDueModel::details(t, row))};
  if (model_->offersActions()) {
    // The chat button has an icon and no text, so its name goes in the last field; the other two
    // have a text and -1 in place of an icon position.
    face.buttons = {{chatKey(row), QString(), chatIcon, QStringLiteral("WhatsApp")},
                    {laterKey(row), q(t.serviceLater()), -1, QString()},
                    {doneKey(row), q(t.done()), -1, QString()}};
  }
  return face;
}

// The pointer leads into rows_ and is good only until the next redraw replaces that vector. Null
// means the line is no longer listed.
const ServiceDue* ServiceDueScreen::rowOf(const std::string& lineId) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const ServiceDue& row) { return row.lineId == lineId; });
  return found == rows_.end() ? nullptr : &*found;
}

void ServiceDueScreen::press(const std::string& lineId, const std::string& button) {
  const ServiceDue* found = rowOf(lineId);
  if (!found) return;
  const ServiceDue row = *found;  // the list may change under the call
  // At most one of the three keys can match, and an unknown key does nothing. The row stays in
  // rows_ until the live list reports the change.
  if (button == chatKey(row)) model_->remind(pageContextOf(this), row);
  if (button == laterKey(row)) model_->mark(pageContextOf(this), row);
  if (button == doneKey(row)) model_->mark(pageContextOf(this), row, true);
}

}  // namespace morvane
