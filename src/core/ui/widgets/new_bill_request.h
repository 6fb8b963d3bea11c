// Asking the page on screen to open a new bill itself. Ctrl+N and the "New bill" buttons go
// to the new-bill route, but a page that already holds bills in tabs (the bill page) opens
// a new tab instead, since going to the route it already shows would change nothing.
#pragma once

#include <QEvent>

class QWidget;

namespace morvane {

// The event a page takes as the request; it returns true from event() when it opened one.
QEvent::Type newBillRequestType();
// Marks a widget as one that takes the request.
void takeNewBillRequests(QWidget* widget);
// Whether the page, or a shown widget inside it that takes the request (a routed page sits
// in a frame of its own), opened a new bill; false for no page.
bool askPageForNewBill(QWidget* page);

}  // namespace morvane
