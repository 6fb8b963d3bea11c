// The length limit of every text box and how a paste meets it. Installed once on the
// application (the shell does it), it gives each line box that sets no limit of its own the
// shared one for names and the like, and each multi-line box the one for notes. A paste
// (keys, middle click, the box's menu or a drop) is trimmed before the box cuts it to its
// limit, so a GSTIN pasted with a blank in front still fits a fifteen-character box whole;
// so is an input method's commit that would otherwise be cut.
#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

namespace morvane {

// The most a list of serial numbers may hold: thousands of serials, one a line.
constexpr int kSerialListLimit = 100000;

class TextBoxLimits : public QObject {
 public:
  static constexpr int kLineLimit = 500;
  static constexpr int kNotesLimit = 2000;

  // Watches every widget of the application while it lives.
  explicit TextBoxLimits(QObject* parent = nullptr);
  ~TextBoxLimits() override;

  // A multi-line box that holds a list rather than a note (serial numbers) sets its own
  // limit before it is shown.
  static void setLimit(QPlainTextEdit& box, int characters);

  // The limits for one box, as the watcher gives them when the box is first shown.
  static void limit(QLineEdit& box);
  static void limit(QPlainTextEdit& box);
  // Puts a pasted text into the box the way a person's paste goes in.
  static void paste(QLineEdit& box, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
