// The box of one custom bill field on the bill page's details block, by the field's
// type: a text box suggesting the values the slot held on earlier bills, a number or
// amount box that refuses edits outside its pattern, a date button with its clear button,
// or a dropdown of the options. The value is the bill's text for the slot; the box edits it
// in place and calls `stored` after a date, a clear or a choice, and refresh() shows the
// bill's value again without touching a box being typed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "domain/billing/bill_field.h"
#include "features/bill_page/bill_draft.h"

namespace morvane {

class BillFieldBox : public QWidget {
 public:
  // `past` gives the slot's past values as far as they have loaded. Must sit under a text
  // scope. The control carries the key "bp-field-" and the slot.
  BillFieldBox(BillDraftPtr bill, std::string slot, BillField field,
               std::function<std::vector<std::string>()> past, std::function<void()> stored,
               QWidget* parent = nullptr);

  void refresh();
  // The field's definition changed elsewhere (its options); the box stays, being of the
  // same type.
  void setField(BillField field);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void store(std::string value);
  void quietNone();

  BillDraftPtr bill_;
  std::string slot_;
  BillField field_;
  std::function<void()> stored_;
  QWidget* control_ = nullptr;
  QWidget* clear_ = nullptr;  // a date's clear button
};

}  // namespace morvane
