// The small naming dialog of price lists and categories: a title, one focused field with
// its character counter and Cancel and Save (and, for an existing price list, Delete).
// It ends once, through the callback, with the trimmed text, a delete request or nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "features/items/price_list_model.h"

class QWidget;

namespace morvane {

struct NameDialogSetup {
  std::string title;
  std::string label;
  std::string initial;
  int maxLength = 60;
  const char* fieldKey = "price-list-name";
  const char* saveKey = "price-list-save";
  const char* deleteKey = nullptr;  // shown first when set
  std::string deleteText;
};

void askCatalogueName(QWidget* parent, const NameDialogSetup& setup,
                      std::function<void(std::optional<PriceListAnswer>)> done);

}  // namespace morvane
