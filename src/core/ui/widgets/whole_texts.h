// Every drop-down and box of the application shows its whole text or ends it in "…" with
// the whole text a hover away. Installed once on the application (the shell does it): a
// drop-down is never narrower than its longest entry's short form ("pcs" for "Pieces
// (pcs)"), shows that form when its field is too narrow for the whole entry, and paints it
// cut with "…" only when even the short form does not fit; a drop-down or box whose text
// or placeholder does not fit (Qt cuts a placeholder with "…" and scrolls a text) shows the
// whole of it as its tooltip when it has none of its own.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;

namespace morvane {

class WholeTexts : public QObject {
 public:
  // Watches every widget of the application while it lives.
  explicit WholeTexts(QObject* parent = nullptr);
  ~WholeTexts() override;

  // An entry's shortest useful form: the code in its closing brackets ("pcs" for "Pieces
  // (pcs)"), else the entry itself.
  static QString shortForm(const QString& entry);
  // The drop-down's shown entry when it is wider than its field, else empty.
  static QString cutEntry(const QComboBox& box);
  // The box's text, or its placeholder while it is empty, when it does not fit, else empty.
  static QString cutText(const QLineEdit& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
