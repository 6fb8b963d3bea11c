// Card: a rounded panel in the theme's card colours holding a column of widgets. An
// optional tone ("error", "secondary") takes the scheme's container colours instead; an
// optional tap action makes the whole card react to a tap. TapArea is the same reaction
// for a plain part of a card (a row).
#pragma once

#include <QFrame>

#include <functional>

class QVBoxLayout;

namespace morvane {

class Card : public QFrame {
  Q_OBJECT

 public:
  explicit Card(QWidget* parent = nullptr);
  QVBoxLayout* column() const { return column_; }
  void setTone(const char* tone);
  void setOnTap(std::function<void()> onTap);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QVBoxLayout* column_ = nullptr;
  std::function<void()> onTap_;
};

class TapArea : public QWidget {
  Q_OBJECT

 public:
  TapArea(std::function<void()> onTap, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

}  // namespace morvane
