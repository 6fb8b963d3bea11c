// The extra detail lines (PAN, FSSAI, licence numbers) being edited inside a larger form:
// rows of name, value and print tick in display order, turned back into stored details.
// Used by the business profile and the firm dialog, which own one controller each; the
// editor widget only shows the rows and forwards edits here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/printing/more_details.h"

namespace morvane {

class AppLocalizations;

struct DetailRow {
  std::string name;
  std::string value;
  bool print = true;

  bool operator==(const DetailRow&) const = default;
};

// The messages of one row's two fields; none when the row passes.
struct DetailRowErrors {
  std::optional<std::string> name;
  std::optional<std::string> value;

  bool ok() const { return !name && !value; }
};

class MoreDetailsController {
 public:
  static constexpr std::size_t kMaxRows = 6;

  // One row per stored detail (none for absent, empty or unreadable text).
  explicit MoreDetailsController(std::optional<std::string_view> stored = std::nullopt);

  const std::vector<DetailRow>& rows() const { return rows_; }

  // The details to store, rows with an empty name and value left out; names and values
  // trimmed, a PAN's value upper-cased.
  std::vector<MoreDetail> value() const;
  // Whether value() differs from the stored text in length or in any detail.
  bool changedFrom(std::optional<std::string_view> stored) const;

  // The named add buttons still offered, in their order: none at six rows, and none for a
  // name that a row already has (trimmed, in lower case).
  std::vector<std::string> offeredNames() const;
  bool canAdd() const { return rows_.size() < kMaxRows; }
  // Appends a row with the name (empty for "Add your own"), an empty value and print on;
  // nothing at six rows.
  void add(const std::string& name = {});
  void remove(std::size_t index);
  // Moves the row at from to the position to; the other rows keep their order.
  void move(std::size_t from, std::size_t to);
  void setName(std::size_t index, std::string name);
  void setValue(std::size_t index, std::string value);
  void setPrint(std::size_t index, bool print);

  DetailRowErrors check(const AppLocalizations& texts, std::size_t index) const;
  // True when every row passes.
  bool valid(const AppLocalizations& texts) const;

 private:
  std::vector<DetailRow> rows_;
};

}  // namespace morvane
