// A walk-in bill to a typed name, paid in full by UPI, opened for editing in the assembled
// program over the sample business and saved with a higher total: the program asks "Not
// paid in full", the person keeps the rest pending on the customer, and after the save the
// money paid belongs to the customer the edit made, her page shows only the rise as owed
// and the bill's due agrees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <string>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

constexpr std::int64_t kPaid = 64400;
constexpr std::int64_t kEdited = 67800;

class NamedWalkInEditWalk : public SampleBusinessWalk {
 protected:
  // A shown push button of that name, in the window or a dialog over it.
  static QPushButton* shownButton(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (auto* button : top->findChildren<QPushButton*>(name))
        if (button->isVisible()) return button;
    }
    return nullptr;
  }
  // Whether a shown label of the widget named so reads the text.
  bool shows(const QString& widgetName, const QString& text) {
    for (auto* part : program.shell().findChildren<QWidget*>(widgetName)) {
      if (!part->isVisible()) continue;
      for (auto* label : part->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  std::optional<std::string> text(const std::string& sql, const SqlArgs& args = {}) {
    const auto rows = program.container().read(databaseProvider)->query(sql, args);
    if (rows.size() != 1) return std::nullopt;
    const auto* value = std::get_if<std::string>(&rows[0].begin()->second);
    return value ? std::optional<std::string>(*value) : std::nullopt;
  }
};

TEST_F(NamedWalkInEditWalk, TheRiseIsAllTheCustomerOwesAndTheMoneyPaidIsHers) {
  ASSERT_TRUE(startOverTheSample());
  ASSERT_FALSE(text("SELECT id FROM parties WHERE name = 'Anita Desai'"));
  BillLine saree;
  saree.name = "Cotton saree";
  saree.unit = "pcs";
  saree.qtyMilli = 1000;
  saree.unitPricePaise = kPaid;
  BillOptions walkIn;
  walkIn.cashCustomerName = "Anita Desai";
  walkIn.receivedNowPaise = kPaid;
  walkIn.receivedMode = "upi";
  const std::string id = program.container().read(repositoryProvider)->createBill({saree}, walkIn);
  AssembledProgram::settle(300);

  ASSERT_TRUE(editFirstPrice(id, "678"));

  // Asked as a new bill is; the customer will pay the rest later.
  QPushButton* keep = nullptr;
  ASSERT_TRUE(AssembledProgram::waitUntil(
      [&] { return (keep = shownButton("bp-who-owes-keep")) != nullptr; }, 10000))
      << "the edit asks \"Not paid in full\"";
  keep->click();

  std::optional<std::string> party;
  ASSERT_TRUE(AssembledProgram::waitUntil(
      [&] {
        party = text("SELECT party_id FROM invoices WHERE id = ? AND version = 2", {id});
        return party.has_value();
      },
      10000))
      << "the edit is saved to the customer named";
  EXPECT_EQ(text("SELECT name FROM parties WHERE id = ?", {*party}), "Anita Desai");
  EXPECT_EQ(text("SELECT DISTINCT p.party_id FROM payments p JOIN payment_allocations a ON "
                 "a.payment_id = p.id WHERE a.invoice_id = ?",
                 {id}),
            party)
      << "the money paid on the bill is hers";

  const auto queries = program.container().read(queriesProvider);
  const auto statement = queries->statement(*party).now();
  ASSERT_FALSE(statement.empty());
  EXPECT_EQ(statement.back().balancePaise, kEdited - kPaid) << "her statement owes the rise";
  const auto bill = queries->billNow(id);
  ASSERT_TRUE(bill);
  EXPECT_EQ(bill->summary.duePaise(), kEdited - kPaid);
  EXPECT_EQ(bill->summary.paidPaise, kPaid);

  ASSERT_TRUE(program.visit("/party/" + *party));
  EXPECT_TRUE(AssembledProgram::waitUntil(
      [&] { return shows("party-card", QString::fromStdString(Money(kEdited - kPaid).format())); },
      10000))
      << "her page shows what she owes";
}

}  // namespace
}  // namespace morvane
