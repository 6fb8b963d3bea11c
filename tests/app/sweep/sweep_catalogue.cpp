#include "app/sweep/sweep_catalogue.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace morvane {

const SweepCatalogue& SweepCatalogue::shared() {
  static const SweepCatalogue catalogue;
  return catalogue;
}

SweepCatalogue::SweepCatalogue() {
  const std::filesystem::path folder =
      std::filesystem::path(MORVANE_SOURCE_DIR) / "src/l10n/catalogue";
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    const auto table = nlohmann::json::parse(in);
    for (const auto& [key, entry] : table.items()) {
      if (!entry.is_object() || !entry.contains("en") || !entry["en"].is_string()) continue;
      const std::string english = entry["en"];
      for (const auto& [language, text] : entry.items()) {
        if (language == "en" || language == "note" || language == "args" || !text.is_string())
          continue;
        const std::string own = text;
        ownTexts_[language].insert(own);
        if (own != english) translatedAway_[language].insert(english);
      }
    }
  }
}

bool SweepCatalogue::untranslated(const std::string& language, const std::string& text) const {
  const auto away = translatedAway_.find(language);
  if (away == translatedAway_.end() || !away->second.count(text)) return false;
  const auto own = ownTexts_.find(language);
  return own == ownTexts_.end() || !own->second.count(text);
}

}  // namespace morvane
