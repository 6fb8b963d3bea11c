// The business-wide choice of how bills look on paper: the page bill and receipt layouts
// with their what-to-print switches, the item table's columns, the named copies and which
// name heads a firm's bill. Stored as JSON in the business row's print_settings; read by
// every bill renderer, the bill page's item table and the print-layout settings screen.
// Reading is lenient about what is missing and strict about types: a value of the wrong JSON
// type fails with JsonShapeError and text that is not JSON with the decoder's error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/printing/show_switches.h"
#include "domain/printing/table_column.h"

namespace morvane {

class ProductSettings;

enum class BillName { firm, business, both };
enum class RegularDesign { classic, modern, simple, bold, compact, wide, typewriter, distributor };
enum class ThermalDesign { standard, detailed, compact };

std::string_view billNameText(BillName value);
std::string_view regularDesignText(RegularDesign value);
std::string_view thermalDesignText(ThermalDesign value);
// The member whose name equals text, or nothing.
std::optional<BillName> billNameFrom(std::string_view text);
std::optional<RegularDesign> regularDesignFrom(std::string_view text);
std::optional<ThermalDesign> thermalDesignFrom(std::string_view text);

struct RegularSetupChange;
struct ThermalSetupChange;

struct RegularSetup {
  static constexpr std::uint32_t kDefaultColor = 0xFF1F3A93;

  RegularDesign design = RegularDesign::classic;
  std::uint32_t color = kDefaultColor;  // ARGB, opaque when read from storage
  std::int64_t topSpaceMm = 0;
  ShowSwitches show;
  std::optional<std::string> topNote;

  static RegularSetup fromJson(const nlohmann::ordered_json& object);
  nlohmann::ordered_json toJson() const;
  // A blank top note removes the note.
  RegularSetup copyWith(const RegularSetupChange& change) const;

  bool operator==(const RegularSetup&) const = default;
};

struct RegularSetupChange {
  std::optional<RegularDesign> design = std::nullopt;
  std::optional<std::uint32_t> color = std::nullopt;
  std::optional<std::int64_t> topSpaceMm = std::nullopt;
  std::optional<ShowSwitches> show = std::nullopt;
  std::optional<std::string> topNote = std::nullopt;
};

struct ThermalSetup {
  ThermalDesign design = ThermalDesign::standard;
  bool bold = true;
  std::int64_t extraLines = 0;
  ShowSwitches show;

  static ThermalSetup fromJson(const nlohmann::ordered_json& object);
  nlohmann::ordered_json toJson() const;
  ThermalSetup copyWith(const ThermalSetupChange& change) const;

  bool operator==(const ThermalSetup&) const = default;
};

struct ThermalSetupChange {
  std::optional<ThermalDesign> design = std::nullopt;
  std::optional<bool> bold = std::nullopt;
  std::optional<std::int64_t> extraLines = std::nullopt;
  std::optional<ShowSwitches> show = std::nullopt;
};

struct BillCopy {
  std::string label;
  bool on = false;

  // "on", then "label" as held.
  nlohmann::ordered_json toJson() const;

  bool operator==(const BillCopy&) const = default;
};

struct PrintSetupChange {
  std::optional<RegularSetup> regular = std::nullopt;
  std::optional<ThermalSetup> thermal = std::nullopt;
  std::optional<std::vector<TableColumn>> columns = std::nullopt;
  std::optional<std::vector<BillCopy>> copies = std::nullopt;
  std::optional<BillName> billName = std::nullopt;
};

struct PrintSetup {
  RegularSetup regular;
  ThermalSetup thermal;
  std::optional<std::vector<TableColumn>> columns;  // none: never saved
  std::optional<std::vector<BillCopy>> copies;      // none: the default copies
  BillName billName = BillName::firm;

  // "ORIGINAL FOR RECIPIENT" (on), "DUPLICATE FOR TRANSPORTER" (on),
  // "TRIPLICATE FOR SUPPLIER" (off).
  static const std::vector<BillCopy>& defaultCopies();

  // The default setup for absent or empty text.
  static PrintSetup parse(std::optional<std::string_view> text);
  nlohmann::ordered_json toJson() const;
  // Leaving columns or copies out keeps them; this cannot set them back to none.
  PrintSetup copyWith(const PrintSetupChange& change) const;

  // The item table's columns in print order, from the saved list and the regular show map.
  std::vector<TableColumn> tableColumns(const ProductSettings& settings) const;
  // One entry per bill to print: its label, or none for a bill without one.
  std::vector<std::optional<std::string>> copyLabels(bool allCopies, bool labelShown) const;

  bool operator==(const PrintSetup&) const = default;
};

}  // namespace morvane
