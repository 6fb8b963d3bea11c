// The sample business: a small grocery shop's products, customers, a supplier, two weeks
// of bills and payments, staff with attendance and expenses, all made through the
// repository's own operations so every record is a normal replicated operation. The
// bootstrap adds it to a new business on request; the whole sample is one transaction.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class BillingRepository;

// The sample is only for a business that holds no documents yet.
class SampleDataRefused : public MorvaneError {
 public:
  SampleDataRefused()
      : MorvaneError("sample_data_refused",
                     "Sample data can only be added to a business without bills.") {}
};

class DemoData {
 public:
  // Fills the business with the sample, all or nothing: a failing operation leaves no
  // sample record behind. SampleDataRefused when any document exists.
  static void addTo(BillingRepository& repository);
};

}  // namespace morvane
