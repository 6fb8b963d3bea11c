// Every drop-down and box of the application shows its whole text or ends it in "…" with
// the whole text a hover away. Installed once on the application (the shell does it): a
// drop-down whose shown entry is wider than its field paints it cut with "…", and a
// drop-down or box whose text or placeholder does not fit (Qt cuts a placeholder with "…"
// and scrolls a text) shows the whole of it as its tooltip when it has none of its own.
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

  // The drop-down's shown entry when it is wider than its field, else empty.
  static QString cutEntry(const QComboBox& box);
  // The box's text, or its placeholder while it is empty, when it does not fit, else empty.
  static QString cutText(const QLineEdit& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
