// A suggestion box is shown its list for a text set in it without an edit, so the page's
// model never sees the letters; a box that completes from a list is typed into as a person
// types, since its owner fills the list on each edit, and the letters are taken out again
// the same way. Only an empty completing box is typed into: taking letters out of a chosen
// name would change what was chosen.
#include "app/sweep/sweep_popups.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>

#include "app/sweep/sweep_contrast.h"
#include "app/sweep/sweep_painted.h"
#include "core/ui/forms/suggestion_box.h"

namespace morvane {
namespace {

// Letters that most lists of a shop hold a name or a code with, tried in turn.
const QStringList kTyped = {QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("s"),
                            QStringLiteral("1")};

void settleLayouts() {
  for (int round = 0; round < 4; ++round)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool offered(const QWidget* box, QWidget& window) {
  return box->isVisibleTo(&window) && box->isEnabled() && !visibleInWindow(box, &window).isEmpty();
}

void addFrom(const QWidget& box, std::vector<SweepFinding> found,
             std::vector<SweepFinding>& findings) {
  for (SweepFinding& f : found) {
    f.detail =
        "in the suggestion list of " + sweepName(&box) + (f.detail.empty() ? "" : ": " + f.detail);
    findings.push_back(std::move(f));
  }
}

void judgeList(QWidget& list, const QWidget& box, const SweepWindowFacts& facts,
               std::vector<SweepFinding>& findings) {
  settleLayouts();
  const QImage shot = list.grab().toImage();
  addFrom(box, checkWindow(list, shot, facts), findings);
  if (auto* view = qobject_cast<QAbstractItemView*>(&list)) {
    std::vector<SweepFinding> rows = checkPaintedCells(*view);
    addListContrastFindings(*view, list, shot, sweepName(view), rows);
    addFrom(box, std::move(rows), findings);
  }
  addFrom(box, checkPaintedTexts(list), findings);
}

void openSuggestionBox(SuggestionBox& box, const SweepWindowFacts& facts,
                       std::vector<SweepFinding>& findings) {
  const QString before = box.text();
  for (const QString& typed : kTyped) {
    box.setText(typed);
    box.showList();
    if (box.listShown()) break;
  }
  if (box.listShown()) judgeList(*box.list(), box, facts, findings);
  box.hideList();
  box.setText(before);
}

void openCompleter(QCompleter& completer, QLineEdit& box, const SweepWindowFacts& facts,
                   std::vector<SweepFinding>& findings) {
  QPointer<QLineEdit> alive(&box);
  QAbstractItemView* popup = completer.popup();
  for (const QString& typed : kTyped) {
    QTest::keyClicks(&box, typed);
    if (!alive) return;
    if (popup->isVisible()) break;
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    if (!alive) return;
  }
  if (popup->isVisible()) {
    judgeList(*popup, box, facts, findings);
    popup->hide();
    if (!alive) return;
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
  }
}

}  // namespace

std::vector<SweepFinding> checkSuggestionLists(QWidget& window, const SweepWindowFacts& facts) {
  std::vector<SweepFinding> findings;
  QSet<QString> opened;
  std::vector<QPointer<SuggestionBox>> boxes;
  for (SuggestionBox* box : window.findChildren<SuggestionBox*>()) boxes.emplace_back(box);
  for (const QPointer<SuggestionBox>& box : boxes) {
    if (!box || !offered(box, window) || box->isReadOnly()) continue;
    const QString name = QString::fromStdString(sweepName(box));
    if (opened.contains(name)) continue;
    opened.insert(name);
    openSuggestionBox(*box, facts, findings);
  }
  std::vector<QPointer<QCompleter>> completers;
  for (QCompleter* completer : window.findChildren<QCompleter*>())
    completers.emplace_back(completer);
  for (const QPointer<QCompleter>& completer : completers) {
    if (!completer) continue;
    auto* box = qobject_cast<QLineEdit*>(completer->widget());
    if (!box || !offered(box, window) || box->isReadOnly() || !box->text().isEmpty()) continue;
    const QString name = QString::fromStdString(sweepName(box));
    if (opened.contains(name)) continue;
    opened.insert(name);
    openCompleter(*completer, *box, facts, findings);
  }
  return findings;
}

}  // namespace morvane
