// The small pieces the saved-document pages share: an action button with its icon and
// look, the tinted state card of a cancelled or binned document, the confirming question
// before a change (its confirming button in the error colour; dismissing it is no), and a
// repository change run off the UI thread whose outcome reaches the page while it is there.
#pragma once

#include <QString>
#include <QStyle>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"

class QFrame;
class QPushButton;
class QWidget;

namespace morvane {

class BillingRepository;

QFrame* stateCard(QWidget* parent, const QString& key, QStyle::StandardPixmap icon,
                  const std::string& title, const std::optional<std::string>& detail);

// warning shows in the error colour under the text; field, when given, stands under both
// and belongs to the dialog. done(true) only for the confirming button.
void askBillQuestion(QWidget* page, const std::string& title, const std::string& text,
                     const std::optional<std::string>& warning, QWidget* field,
                     const std::string& keep, const std::string& confirm, const QString& confirmKey,
                     std::function<void(bool)> done);

// A failure is shown with showError; done runs after success, both only while page is there.
void runChange(QWidget* page, ProviderContainer& container,
               std::function<void(BillingRepository&)> change, std::function<void()> done);

}  // namespace morvane
