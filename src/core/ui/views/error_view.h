// ErrorView: a failure shown in place of content: the friendlyError text centred, for
// unexpected failures a selectable technical line under it in small outline-coloured
// text, and the given actions centred in a row that wraps (12 apart, 8 between rows).
#pragma once

#include <QList>
#include <QWidget>

#include <exception>

class QAbstractButton;
class QLabel;

namespace morvane {

class ErrorView : public QWidget {
 public:
  ErrorView(const std::exception_ptr& error, const QList<QAbstractButton*>& actions = {},
            QWidget* parent = nullptr);

  QString text() const;
  // Empty when the failure shows no technical line.
  QString technicalText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void relabel();

  std::exception_ptr error_;
  QLabel* text_;
  QLabel* technical_ = nullptr;
};

}  // namespace morvane
