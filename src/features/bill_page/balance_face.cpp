#include "features/bill_page/balance_face.h"

#include "features/bill_page/balance_text.h"

namespace morvane {

RowFace partyFace(const PartyBalance& party) {
  RowFace face;
  face.key = party.party.id;
  face.title = QString::fromStdString(party.party.name);
  if (party.party.phone && !party.party.phone->empty())
    face.lines.push_back(QString::fromStdString(*party.party.phone));
  return face;
}

void showBalanceOn(RowFace& face, const AppLocalizations& texts, std::int64_t balancePaise) {
  const BalanceTextView view = balanceTextView(texts, balancePaise);
  face.caption = QString::fromStdString(view.caption);
  if (view.tone == BalanceTextView::Tone::settled) {
    face.captionLarge = true;
    face.captionTone = FaceTone::muted;
    return;
  }
  face.figure = QString::fromStdString(view.amount);
  face.figureBold = true;
  face.figureTone = view.tone == BalanceTextView::Tone::owed ? FaceTone::gain : FaceTone::loss;
}

}  // namespace morvane
