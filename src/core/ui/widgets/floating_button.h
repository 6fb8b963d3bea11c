// FloatingButton: the extended floating action button (icon and label) that floats over
// a page, kept in a corner or at the bottom centre of its parent as the parent resizes.
#pragma once

#include <QPushButton>

namespace morvane {

class FloatingButton : public QPushButton {
  Q_OBJECT

 public:
  enum class Place { bottomEnd, bottomCentre };

  FloatingButton(const QIcon& icon, const QString& label, QWidget* parent);
  void setPlace(Place place);
  // Extra room kept free below the button (a tab bar under it).
  void setBottomMargin(int margin);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reposition();

  Place place_ = Place::bottomEnd;
  int bottomMargin_ = 0;
};

}  // namespace morvane
