// Sending one payment reminder: copying its text, or opening the party's chat link, or,
// when there is no usable number or the link does not open, sharing the text as the file
// "reminder.txt" (there is no text sharing). After a copy or a send this computer
// remembers today as the party's last reminder date; a failure is shown on the page and
// stores nothing. The service follow-ups deliver their texts the same way.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "data/repositories/reports/registers_records.h"
#include "features/sharing/share/page_context.h"

namespace morvane {

inline constexpr const char* kReminderFileName = "reminder.txt";

// Copies (with copy) or sends the row's reminder; returns at once. Needs the open business.
void sendReminder(const PageContext& context, ProviderContainer& container, const AgeingRow& row,
                  bool copy = false);

// Opens the chat link of the phone with the text, or shares the text as "reminder.txt"
// when there is no link or it does not open. done gets the failure, or null once the text
// has left; it is not called when the page has gone.
void deliverReminder(const PageContext& context, ProviderContainer& container,
                     const std::optional<std::string>& phone, const std::string& text,
                     std::function<void(std::exception_ptr)> done);

}  // namespace morvane
