// The prescription asked before a sale of scheduled medicines is saved: the doctor's name
// and registration number, the patient's name and address and the prescription number.
// The doctor's and patient's names are always needed, the registration number only for
// schedules X and N. Fields are checked when "Done" is pressed; the texts come back
// exactly as typed. "Keep editing" or any other close gives nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QDialog>

#include "domain/medicines/prescription.h"

namespace morvane {

// The five texts in dialog order: doctor, registration, patient, address, number.
struct PrescriptionFields {
  static constexpr std::size_t kCount = 5;
  std::array<std::string, kCount> texts;

  static PrescriptionFields of(const Prescription& current);
  static bool registrationNeeded(const std::set<std::string>& schedules);
  // Per field, whether it is required and blank after trimming.
  std::array<bool, kCount> missing(const std::set<std::string>& schedules) const;
  // The prescription of the texts as typed; a field left empty is none.
  Prescription prescription() const;
};

// Opens the dialog ("rx-dialog") over the context, which must sit under a text scope;
// done is called once, and not once the context has gone.
QDialog* showPrescriptionDialog(QWidget* context, const Prescription& current,
                                const std::vector<std::string>& names,
                                const std::set<std::string>& schedules,
                                std::function<void(std::optional<Prescription>)> done);

}  // namespace morvane
