/*
 * Builds the card for one document in the constructor, with the name and details on the left and
 * the total and status on the right. A local BillTileModel decides the texts, the strike-through
 * and the status colour, while this code only maps them to labels and styles. The model is not
 * kept, so the labels do not follow later changes to the bill. A tap pushes the bill's route.
 */
#include "features/documents/bill_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "features/documents/bill_tile_model.h"
#include "features/invoices/warning_icon.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

BillTile::BillTile(ProviderContainer& container, const BillSummary& bill,
                   const std::optional<std::string>& transactionSettings, const std::string& today,
                   QWidget* parent)
    : Card(parent) {
  setObjectName(QStringLiteral("bill-tile"));
  setProperty("billId", q(bill.invoice.id));
  const AppLocalizations t = TextScope::ofOrEnglish(parent ? parent : this);
  const BillTileModel model(bill, transactionSettings, today);

  auto* row = new QHBoxLayout();
  auto* left = new QVBoxLayout();
  auto* title = new QLabel(q(model.title(t)), this);
  title->setObjectName(QStringLiteral("tile-title"));
  title->setProperty("textStyle", QStringLiteral("titleMedium"));
  left->addWidget(title);
  QString second;
  // The subtitle is rich text, so stored text must be escaped before it joins the markup; a name
  // or number holding "<" or "&" would otherwise be read as HTML.
  if (model.walkInLine()) second += q(t.walkIn()).toHtmlEscaped() + QStringLiteral("<br>");
  second += q(model.numberAndDate()).toHtmlEscaped();
  if (const auto mark = model.dueMark(t)) {
    second += QStringLiteral(" · ");
    if (mark->overdue) {
      // Both values go into one arg call, which replaces them in a single pass. Chained calls
      // could fill a "%2" that came in with an earlier value.
      second += QStringLiteral("<span style=\"color:%1; font-weight:600;\">%2</span>")
                    .arg(lossRed().name(), q(mark->text).toHtmlEscaped());
    } else {
      second += q(mark->text).toHtmlEscaped();
    }
  }
  auto* subtitle = new QLabel(second, this);
  subtitle->setObjectName(QStringLiteral("tile-subtitle"));
  subtitle->setTextFormat(Qt::RichText);
  left->addWidget(subtitle);
  row->addLayout(left, 1);

  auto* right = new QVBoxLayout();
  auto* total = new QLabel(q(model.total()), this);
  total->setObjectName(QStringLiteral("tile-total"));
  QFont f = total->font();
  f.setWeight(QFont::DemiBold);
  f.setStrikeOut(model.struckThrough());
  total->setFont(f);
  total->setAlignment(Qt::AlignRight);
  right->addWidget(total);
  auto* status = new QLabel(q(model.status(t)), this);
  status->setObjectName(QStringLiteral("tile-status"));
  QFont small = status->font();
  small.setPixelSize(12);
  status->setFont(small);
  status->setAlignment(Qt::AlignRight);
  switch (model.statusColour()) {
    case StatusColour::outline:
      status->setStyleSheet(QStringLiteral("color: palette(dark);"));
      break;
    case StatusColour::settled:
      status->setStyleSheet(QStringLiteral("color: %1;").arg(profitGreen().name()));
      break;
    case StatusColour::due:
      status->setStyleSheet(QStringLiteral("color: %1;").arg(lossRed().name()));
      break;
  }
  right->addWidget(status);
  row->addLayout(right);
  column()->addLayout(row);

  // The tap runs long after the constructor, so the id is copied instead of reaching through the
  // bill reference. The container is held by pointer and must outlive the tile.
  ProviderContainer* c = &container;
  const std::string id = bill.invoice.id;
  setOnTap([c, id] { c->read(routerProvider)->push("/bill/" + id); });
}

}  // namespace morvane
