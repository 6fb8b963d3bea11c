// Reading, writing and printing a prescription.
#include "domain/medicines/prescription.h"

#include "domain/common/json_object.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Carries a prescription between JSON, its five optional fields and the rows to print. Reading
// keeps texts as stored, while writing and printing trim them and leave out blank ones, so a field
// of blanks disappears once saved and read again. A missing or null key reads as no value; another
// type throws.
std::optional<std::string> textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    throw JsonShapeError(std::string("prescription \"") + key + "\" is not text");
  }
  return it->get<std::string>();
}

std::string trimmed(const std::optional<std::string>& value) {
  return value ? text::trim(*value) : std::string();
}

}  // namespace

Prescription Prescription::parse(std::optional<std::string_view> text) {
  const Json object = jsonObjectText(text);
  // The values fill the members by position, and all have the same type, so reordering the
  // struct's fields would mix them up without a compile error.
  return Prescription{textOf(object, "doctor"), textOf(object, "doctor_reg"),
                      textOf(object, "patient"), textOf(object, "patient_address"),
                      textOf(object, "rx_no")};
}

Json Prescription::toJson() const {
  Json json = Json::object();
  // The order here is the order of the keys in the JSON, as ordered_json keeps insertion order.
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"doctor", &doctor},
      {"doctor_reg", &doctorReg},
      {"patient", &patient},
      {"patient_address", &patientAddress},
      {"rx_no", &rxNo}};
  for (const auto& [key, value] : fields) {
    std::string t = trimmed(*value);
    if (!t.empty()) json[key] = std::move(t);
  }
  return json;
}

// Judged by what would be written, so fields holding nothing but blanks count as empty.
bool Prescription::isEmpty() const { return toJson().empty(); }

std::vector<std::pair<std::string, std::string>> Prescription::printed() const {
  std::vector<std::pair<std::string, std::string>> rows;
  if (const std::string name = trimmed(doctor); !name.empty()) {
    const std::string reg = trimmed(doctorReg);
    // The registration appears only beside a doctor's name, as the address does beside a
    // patient's; a prescription with just those is not empty yet prints no rows.
    rows.emplace_back("Doctor", reg.empty() ? name : name + ", Reg. " + reg);
  }
  if (const std::string name = trimmed(patient); !name.empty()) {
    const std::string address = trimmed(patientAddress);
    rows.emplace_back("Patient", address.empty() ? name : name + ", " + address);
  }
  if (const std::string number = trimmed(rxNo); !number.empty()) {
    rows.emplace_back("Prescription no.", number);
  }
  return rows;
}

}  // namespace morvane
