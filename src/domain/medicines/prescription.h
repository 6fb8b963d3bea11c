// The prescription recorded on a sale of scheduled drugs: doctor, the doctor's registration,
// patient, the patient's address and the prescription number. Stored as JSON in the bill's
// prescription column and printed as labelled rows with fixed English labels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

struct Prescription {
  std::optional<std::string> doctor;
  std::optional<std::string> doctorReg;
  std::optional<std::string> patient;
  std::optional<std::string> patientAddress;
  std::optional<std::string> rxNo;

  // The empty prescription for null, empty or non-object text; JsonShapeError for a field
  // that is not text, the decoder's error for text that is not JSON.
  static Prescription parse(std::optional<std::string_view> text);
  // Each field trimmed, written only when not blank.
  nlohmann::ordered_json toJson() const;
  bool isEmpty() const;
  // ("Doctor", ...), ("Patient", ...), ("Prescription no.", ...).
  std::vector<std::pair<std::string, std::string>> printed() const;

  bool operator==(const Prescription&) const = default;
};

}  // namespace morvane
