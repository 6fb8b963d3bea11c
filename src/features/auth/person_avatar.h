// The round avatar of a person on the lock page: the first grapheme cluster of the name
// in upper case (so "Ásha" typed with a combining accent, or an emoji with a skin tone,
// stays whole), or a person icon when there is no name. Painted from the palette of
// the look it sits in.
#pragma once

#include <QString>
#include <QWidget>

namespace morvane {

// The first grapheme cluster of the name in upper case; the person icon for a blank name.
QString avatarText(const QString& name);

class PersonAvatar : public QWidget {
 public:
  PersonAvatar(const QString& name, int size, QWidget* parent = nullptr);
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace morvane
