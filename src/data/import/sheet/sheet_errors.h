// The failures of reading a spreadsheet file. UnreadableSheet carries the reason a screen
// turns into its message ("xls", "empty", "broken"); SheetXmlError is a part of a readable
// package that is not well-formed UTF-8 XML, which the screens show as a plain error.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class UnreadableSheet : public MorvaneError {
 public:
  explicit UnreadableSheet(std::string reason)
      : MorvaneError("unreadable_sheet", "unreadable sheet: " + reason, {{"reason", reason}}),
        reason_(std::move(reason)) {}

  // One of "xls", "empty" or "broken".
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class SheetXmlError : public MorvaneError {
 public:
  explicit SheetXmlError(const std::string& message) : MorvaneError("sheet_xml", message) {}
};

}  // namespace morvane
