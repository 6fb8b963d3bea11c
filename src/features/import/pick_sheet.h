// Picking a spreadsheet to import: the open dialog with one group of types, "Excel / CSV"
// (.xlsx, .csv and .xls: an .xls is refused later with its own message), and the chosen
// file's bytes and name. The product, party and party-price imports call it through the
// provider, so tests put their own picker in its place.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"

namespace morvane {

struct PickedSheet {
  std::vector<std::uint8_t> bytes;
  std::string fileName;
  bool unreadable = false;  // chosen, but the file could not be opened or read

  // The bytes to read; UnreadableSheet ("broken") for a file that could not be read, so the
  // screens show their message for a broken file.
  const std::vector<std::uint8_t>& readableBytes() const;
};

// done gets none when the dialog was closed.
using PickSheetFn =
    std::function<void(QWidget* parent, std::function<void(std::optional<PickedSheet>)> done)>;

extern const Provider<PickSheetFn> pickSheetProvider;

// The open dialog over parent.
void pickSheetWithDialog(QWidget* parent, std::function<void(std::optional<PickedSheet>)> done);

}  // namespace morvane
