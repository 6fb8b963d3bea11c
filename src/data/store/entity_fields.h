// The payload keys of each replicated row and what a create and an update make of them,
// declared once as data. A create writes every declared column (missing keys take their
// default), an update's mapper writes only the won keys it declares; any other key is
// ignored, so payload keys reach columns only through these fixed lists.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/local/column_refill.h"
#include "data/local/sql_value.h"
#include "data/store/payload_readers.h"

namespace morvane {

// The JSON value a key holds.
enum class FieldKind { Text, Integer, Boolean, AnyJson };
// What a create writes for a missing or null key: a type error, NULL, the default, or
// no column at all (keys that only feed a posting).
enum class OnCreate { Required, Null, Default, NoColumn };
// The reader of an update's mapper; None: an update writes nothing for the key.
enum class UpdateReader { None, Str, NStr, Int, NInt, Bool, NBool, NJson };

struct FieldSpec {
  std::string_view key;
  FieldKind kind;
  OnCreate onCreate;
  UpdateReader update;
  std::string_view textDefault = {};
  std::int64_t integerDefault = 0;  // booleans: 1 or 0
  std::string_view column = {};     // the key itself when empty

  constexpr std::string_view columnName() const { return column.empty() ? key : column; }
};

using FieldSpecs = std::span<const FieldSpec>;

// The create's columns (id, hlc and field_hlcs not included). Every key is checked; with
// `onlyKeys`, only the columns of the keys that object holds are returned.
ColumnValues createColumns(FieldSpecs specs, const Payload& payload,
                           const Payload* onlyKeys = nullptr);
// The same columns put into a list kept from the row before.
void fillCreateColumns(ColumnRefill& out, FieldSpecs specs, const Payload& payload,
                       const Payload* onlyKeys = nullptr);
// The mapper's columns for the won entries.
ColumnValues updateColumns(FieldSpecs specs, const Payload& won);

namespace fields {
extern const FieldSpecs business;
extern const FieldSpecs taxRate;
extern const FieldSpecs taxComponent;
extern const FieldSpecs tdsTcsRate;
extern const FieldSpecs party;
extern const FieldSpecs item;
extern const FieldSpecs batch;  // update mapper only; creates are built by hand
extern const FieldSpecs priceList;
extern const FieldSpecs listPrice;
extern const FieldSpecs partyPrice;
extern const FieldSpecs godown;
extern const FieldSpecs firm;
extern const FieldSpecs invoiceSeries;
extern const FieldSpecs serviceReminder;
extern const FieldSpecs gstFiling;
extern const FieldSpecs staff;  // weekly_offs is handled by the staff handler
extern const FieldSpecs moneyAccount;
extern const FieldSpecs repeatBill;  // lines is handled by the repeat-bill handler
extern const FieldSpecs attendance;
}  // namespace fields

}  // namespace morvane
