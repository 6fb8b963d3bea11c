// The transport dialog "Transport" of the bill page: the transporter, vehicle number, LR
// number and date, mode and distance of a bill. "Done" runs the form's checks and, when they
// pass, gives the new Transport; cancelling or dismissing gives nothing.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "domain/billing/transport.h"

namespace morvane {

// Opens the dialog ("tr-dialog") over the context, which must sit under a text scope;
// `done` is called once, and not once the context has gone.
QDialog* showTransportDialog(QWidget* context, const Transport& current,
                             std::function<void(std::optional<Transport>)> done);

}  // namespace morvane
