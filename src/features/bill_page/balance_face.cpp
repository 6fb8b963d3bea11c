#include "features/bill_page/balance_face.h"

#include "features/bill_page/balance_text.h"
#include "features/invoices/warning_icon.h"

namespace morvane {

RowFace partyFace(const PartyBalance& party) {
  RowFace face;
  face.key = party.party.id;
  face.title = QString::fromStdString(party.party.name);
  if (party.party.phone && !party.party.phone->empty())
    face.lines.push_back(QString::fromStdString(*party.party.phone));
  return face;
}

void showBalanceOn(RowFace& face, const AppLocalizations& texts, std::int64_t balancePaise,
                   const QPalette& palette) {
  const BalanceTextView view = balanceTextView(texts, balancePaise);
  face.caption = QString::fromStdString(view.caption);
  if (view.tone == BalanceTextView::Tone::settled) {
    face.captionLarge = true;
    face.captionColour = palette.color(QPalette::Dark);
    return;
  }
  face.figure = QString::fromStdString(view.amount);
  face.figureBold = true;
  face.figureColour = view.tone == BalanceTextView::Tone::owed ? profitGreen() : lossRed();
}

}  // namespace morvane
