// The four-digit keypad of the PIN setup and lock pages: four dots, a line for the
// owner's error text that keeps its height, and keys 1 to 9, 0 and backspace (pointer
// only, no typed input). With the fourth digit the pad asks its owner and ignores keys
// until the answer: accepted leaves the dots filled, refused empties them. Its owner makes
// it once and starts it afresh with clear() for the next PIN.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace morvane {

class PinPad : public QWidget {
 public:
  // Called with the four digits; answer(true) accepts, answer(false) refuses.
  using Complete = std::function<void(const QString& pin, std::function<void(bool)> answer)>;

  PinPad(Complete complete, const QString& error, QWidget* parent = nullptr);
  ~PinPad() override;

  QString digits() const { return digits_; }
  bool busy() const { return busy_; }
  void setError(const QString& error);
  // Empties the dots for a new PIN; an answer still awaited for the old one is ignored.
  void clear();

 private:
  void press(int digit);
  void backspace();
  void refresh();

  Complete complete_;
  QString digits_;
  bool busy_ = false;
  std::array<QLabel*, 4> dots_{};
  QLabel* error_;
  QPushButton* backspace_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
