// The dialogs of reading a backup back, shared by the backup page and the start pages:
// the backup's password, and the code that confirms taking over the computer the backup
// was made on. Each opens over the page, deletes itself when closed and reports only a
// confirmed answer.
#pragma once

#include <functional>
#include <string>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace morvane {

class AppLocalizations;
struct BackupHeader;

// A dialog over the page with the given key and title.
QDialog* fieldDialog(QWidget* page, const char* key, const std::string& title);
// A password field.
QLineEdit* secretField(const char* name, const std::string& placeholder, QWidget* parent);
// A word-wrapped text.
QLabel* dialogText(const std::string& value, const char* name, QWidget* parent);
// Cancel and the confirming button, in a row at the end of the column.
QPushButton* confirmButton(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& t,
                           const char* key, const std::string& label);

// Asks for the password of a backup; done gets it as typed.
void askBackupPassword(QWidget* page, std::function<void(std::string password)> done);

// Asks for the code sent to `phone` before this computer takes the place of the backup's
// (its bills then go on in that computer's series); done gets the code, trimmed, when
// one was typed.
void askTakeOverCode(QWidget* page, const BackupHeader& header, const std::string& phone,
                     const std::string& devCode, std::function<void(std::string code)> done);

}  // namespace morvane
