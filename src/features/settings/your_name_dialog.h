// The small dialog in which the signed-in owner changes their own name: one field,
// focused, at most 100 characters, that must hold more than blanks. Answers the trimmed
// name through onName after Save (or Enter); Cancel answers nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace morvane {

class YourNameDialog : public QDialog {
 public:
  YourNameDialog(const std::optional<std::string>& present,
                 std::function<void(const std::string&)> onName, QWidget* parent = nullptr);

  void submit();

 private:
  std::function<void(const std::string&)> onName_;
  QLineEdit* field_ = nullptr;
  QLabel* error_ = nullptr;
};

}  // namespace morvane
