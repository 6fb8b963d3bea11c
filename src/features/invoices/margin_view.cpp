// Texts come from cost_margin.h; these widgets only colour and lay them out. The toggle
// follows the rights, the grid and the switch through the state container.
#include "features/invoices/margin_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/invoices/margin_providers.h"
#include "features/invoices/warning_icon.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The text is escaped because the label reads the result as HTML. Both values go into one arg
// call, which fills the places together, so a "%1" inside the text is not replaced by mistake.
QString semiBold(const QString& text, const QColor& color) {
  return QStringLiteral("<span style=\"font-weight:600; color:%1\">%2</span>")
      .arg(color.name(), text.toHtmlEscaped());
}

// A line of the bar: semi-bold, in the look's colour of its tone.
QLabel* toneLine(QWidget* parent, const QString& key) {
  auto* line = new QLabel(parent);
  line->setObjectName(key);
  // The texts are set unescaped, so the label must not guess that one of them is markup.
  line->setTextFormat(Qt::PlainText);
  QFont font = line->font();
  font.setWeight(QFont::DemiBold);
  line->setFont(font);
  return line;
}

QLabel* warningIcon(QWidget* parent, int size) {
  return new IconLabel(toneIcon(parent->style(), QStyle::SP_MessageBoxWarning, MoneyTone::loss),
                       size, parent);
}

}  // namespace

LineMarginText::LineMarginText(const std::optional<LineMargin>& margin,
                               std::optional<std::int64_t> unitCostPaise, bool showProfit,
                               QWidget* parent)
    : QLabel(parent) {
  // The callback keeps copies of the amounts, not of a finished text, so each language change
  // words them anew. The constructor sets no text outside it.
  relabelOnLanguageChange(
      this, [this, margin, unitCostPaise, showProfit](const AppLocalizations& t) {
        // Stored before anything below touches the style: setting the style sheet can bring a
        // StyleChange event into changeEvent, which reads the tone from here.
        view_ = lineMarginView(t, margin, unitCostPaise, showProfit);
        setObjectName(view_.key.empty() ? QStringLiteral("line-margin") : q(view_.key));
        if (view_.tone == MarginTone::muted) {
          setTextFormat(Qt::PlainText);
          setStyleSheet(QStringLiteral("color: palette(dark);"));
          setText(q(view_.plain));
          // The muted view is one plain part without an emphasis, so it needs no HTML.
          return;
        }
        setTextFormat(Qt::RichText);
        showView();
      });
}

// A change of look restyles every widget under the changed sheet; the tone colours are
// the new look's by then. The muted text is the style sheet's and needs nothing.
void LineMarginText::changeEvent(QEvent* event) {
  // The base class handles the event first. The colours of the emphasis are written into the HTML
  // as fixed values, so a new look shows only once the text is built again.
  QLabel::changeEvent(event);
  if (event->type() == QEvent::StyleChange && view_.tone != MarginTone::muted) showView();
}

// The plain part is escaped as well, since the label holds rich text whenever this runs. The
// emphasis is empty when the profit is not to be shown, and then no coloured part is added.
void LineMarginText::showView() {
  QString html = q(view_.plain).toHtmlEscaped();
  if (!view_.emphasis.empty())
    html += semiBold(q(view_.emphasis), view_.tone == MarginTone::loss ? lossRed() : profitGreen());
  setText(html);
}

// The warning's label is created as a child of warning_, so warning_ has to be initialised before
// it; members follow the order of their declaration in the class, not the order of this list.
BillMarginBar::BillMarginBar(const BillMargin& margin, QWidget* parent)
    : QWidget(parent),
      margin_(margin),
      result_(toneLine(this, QStringLiteral("bill-profit"))),
      warning_(new QWidget(this)),
      warningText_(toneLine(warning_, QString())) {
  setObjectName(QStringLiteral("bill-margin-bar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(result_);
  warning_->setObjectName(QStringLiteral("below-cost-warning"));
  auto* row = new QHBoxLayout(warning_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(warningIcon(warning_, 16));
  // This tone is set once, as the row reports nothing but losses; the result's tone is set again
  // with each margin, because its sign can change.
  setMoneyTone(*warningText_, MoneyTone::loss);
  row->addWidget(warningText_, 1);
  column->addWidget(warning_);
  relabelOnLanguageChange(this, [this](const AppLocalizations& t) { showMargin(t); });
}

void BillMarginBar::setMargin(const BillMargin& margin) {
  // An equal margin changes no text, so the labels are left alone.
  if (margin == margin_) return;
  margin_ = margin;
  showMargin(TextScope::of(this));
}

// The result decides for the whole bar: without one the bar is hidden and its labels keep their
// former texts, unseen. With a result, the warning row shows only when there are lines below cost.
void BillMarginBar::showMargin(const AppLocalizations& t) {
  const BillMarginView view = billMarginView(t, margin_);
  setVisible(view.result.has_value());
  if (view.result) {
    result_->setText(q(*view.result));
    setMoneyTone(*result_, view.loss ? MoneyTone::loss : MoneyTone::gain);
  }
  warning_->setVisible(view.result && view.belowCost);
  if (view.result && view.belowCost) warningText_->setText(q(*view.belowCost));
}

// Either watch and a language change lead to the same refresh, which reads the state afresh, so
// the order in which they arrive does not matter.
MarginToggle::MarginToggle(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  seesWatch_ = container_.listen(seesCostProvider, [this] { update(); });
  shownWatch_ = container_.listen(showMarginsProvider, [this] { update(); });
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { update(); });
}

// Within this class the name hides QWidget::update, so the calls here run this refresh and do not
// request a repaint.
void MarginToggle::update() {
  if (!container_.read(seesCostProvider)) {
    // The button is removed, not just hidden, for a user who may not see costs. The pointer must
    // be cleared, as it tells a later call to create the button again once the permission returns.
    delete button_;
    button_ = nullptr;
    return;
  }
  if (!button_) {
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("margin-toggle"));
    button_->setAutoRaise(true);
    layout()->addWidget(button_);
    // A click only flips the shared switch. The button's own look changes when the watch on that
    // switch calls update, so other open toggles follow in the same way.
    connect(button_, &QToolButton::clicked, this,
            [this] { container_.notifier(showMarginsProvider).toggle(); });
  }
  const auto shown = container_.read(showMarginsProvider);
  // Unknown counts as on, as in marginsOnProvider, so the button agrees with the lines while the
  // preference loads.
  const bool on = shown.valueOrNull() ? *shown.valueOrNull() : true;
  const auto& t = TextScope::of(this);
  // The tooltip names what a click will do, while the icon shows the present state: with margins
  // on, it offers to hide them.
  button_->setToolTip(q(on ? t.hideCostProfit() : t.showCostProfit()));
  // The style's icon is the fallback for a theme that has none of that name.
  button_->setIcon(QIcon::fromTheme(
      on ? QStringLiteral("view-visible") : QStringLiteral("view-hidden"),
      style()->standardIcon(on ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton)));
  button_->setProperty("marginsShown", on);
}

BelowCostDialog::BelowCostDialog(const QStringList& names, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("below-cost-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.belowCostTitle()));
  auto* column = new QVBoxLayout(this);
  auto* head = new QHBoxLayout();
  head->addWidget(warningIcon(this, 32));
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  head->addWidget(title, 1);
  column->addLayout(head);
  auto* body = new QLabel(q(t.belowCostBody(names.join(QStringLiteral(", ")).toStdString())), this);
  body->setObjectName(QStringLiteral("below-cost-body"));
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(this, QStringLiteral("keep-editing"), q(t.keepEditing()), "text");
  connect(keep, &QPushButton::clicked, this, [this] { reject(); });
  actions->addWidget(keep);
  auto* save = dialogButton(this, QStringLiteral("save-anyway"), q(t.saveAnyway()));
  connect(save, &QPushButton::clicked, this, [this] {
    // Must be set before accept, which emits finished before it returns; the handler below reads
    // the flag at that moment and would otherwise report false.
    saveAnyway_ = true;
    accept();
  });
  actions->addWidget(save);
  column->addLayout(actions);
  // The answer leaves from here alone. Keep editing, Escape and closing the window do not touch
  // the flag, so they all report it as it stood, and only the save button makes it true.
  connect(this, &QDialog::finished, this, [this](int) { emit answered(saveAnyway_); });
}

// Returns at once; the answer comes later through done. The dialog deletes itself on closing, so
// the returned pointer must not be kept beyond that.
BelowCostDialog* confirmBelowCost(QWidget* context, const QStringList& names,
                                  std::function<void(bool)> done) {
  auto* dialog = new BelowCostDialog(names, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // An empty function is not connected, because calling it would throw.
  if (done) QObject::connect(dialog, &BelowCostDialog::answered, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
