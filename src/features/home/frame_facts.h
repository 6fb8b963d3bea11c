// What the desktop frame, the phone shell and the phone menu share: whether the window
// is wide, whether the firm choice is offered, the firm view ("" for all firms
// together, else the current firm) and its change, the signed-in name and the lock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"

class QWidget;

namespace morvane {

inline constexpr int kWideLayoutWidth = 900;

// True when the window that shows the widget is at least 900 points wide.
bool isWideLayout(const QWidget* widget);
// A page that brings its own way back on a narrow window (the bill page's back button) is
// marked so, and the frame adds no narrow bar of its own over it.
void markOwnWayBack(QWidget* page);
// Whether the page, or a widget in it (a routed page sits in a frame of its own), is marked.
bool hasOwnWayBack(const QWidget* page);

// More than one firm of the user, and the business row has several firms switched on.
bool firmChoiceShown(ProviderContainer& container);
// "" when this computer shows all firms together, else the current firm (if any).
std::optional<std::string> firmView(ProviderContainer& container);
// A firm id becomes the counter firm, then the all-firms view is switched off; ""
// switches the all-firms view on and keeps the counter firm.
void chooseFirmView(ProviderContainer& container, const std::string& value);
// Follows what the firm choice and the firm view read: the business row, the user's
// firms, the counter firm and the all-firms flag.
std::vector<Subscription> watchFirmChoice(ProviderContainer& container,
                                          const std::function<void()>& onChange);

// The active user's name when not empty, else the phone number; "" without a user.
std::string signedInName(ProviderContainer& container);
// Sets the session's locked flag off the UI thread; the router then shows the lock
// page. A failure is shown over context.
void lockSession(ProviderContainer& container, QWidget* context);

}  // namespace morvane
