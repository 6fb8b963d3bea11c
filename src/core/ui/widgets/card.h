// Card: a rounded panel in the theme's card colours holding a column of widgets. An
// optional tone ("error", "secondary") takes the scheme's container colours instead.
#pragma once

#include <QFrame>

class QVBoxLayout;

namespace morvane {

class Card : public QFrame {
  Q_OBJECT

 public:
  explicit Card(QWidget* parent = nullptr);
  QVBoxLayout* column() const { return column_; }
  void setTone(const char* tone);

 private:
  QVBoxLayout* column_ = nullptr;
};

}  // namespace morvane
