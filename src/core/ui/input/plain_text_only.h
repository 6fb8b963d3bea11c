// Data is never markup: every label shows its text as plain text, and so does every tooltip,
// whatever a name that came from another counter, a spreadsheet or the server looks like.
// One filter on the application does it for every label and tooltip in pages, dialogs and
// message bars alike: a label left at Qt's automatic format (which draws anything that looks
// like HTML, pictures from the disk included) is made plain when it is first polished, and a
// tooltip that looks like markup is shown as its literal text. The program's own rich texts
// ask for it: a label set to Qt::RichText explicitly (with its data escaped by
// toHtmlEscaped), or a widget whose "richToolTip" property is true.
#pragma once

#include <QObject>

namespace morvane {

class PlainTextOnly : public QObject {
 public:
  // Installed on the running application while it lives (the shell makes one).
  explicit PlainTextOnly(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
