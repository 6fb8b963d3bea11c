// Turns any failure into the sentence a user sees, in the language of the screen: each
// known failure (by its error code) has its own text, anything else "Something went
// wrong. Please try again.". showError shows that sentence in the message bar.
#pragma once

#include <QString>

#include <exception>
#include <string>

class QObject;
class QWidget;

namespace morvane {

class AppLocalizations;

// The text for error in the table's language.
QString friendlyError(const AppLocalizations& texts, const std::exception_ptr& error);
QString friendlyError(const AppLocalizations& texts, const std::exception& error);
// The same with the table of context's text scope (English outside any scope).
QString friendlyError(const QObject* context, const std::exception_ptr& error);
QString friendlyError(const QObject* context, const std::exception& error);

// Whether error is a MorvaneError with the failure code (failure_codes.h).
bool hasFailureCode(const std::exception_ptr& error, const char* code);

// Whether ErrorView shows a technical line under the text: for every failure but a
// server failure, a read-only device, a missing right and the wait after a restore.
bool showsTechnicalLine(const std::exception_ptr& error);
bool showsTechnicalLine(const std::exception& error);
// The failure's text form on one line (every run of white space one space), cut to
// 220 characters and "…".
QString technicalLine(const std::exception_ptr& error);
QString technicalLine(const std::string& textForm);

// Shows friendlyError of error in the message bar of context's window for 5 seconds.
void showError(QWidget* context, const std::exception_ptr& error);
void showError(QWidget* context, const std::exception& error);

}  // namespace morvane
