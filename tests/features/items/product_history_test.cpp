// The product history's rules: a bill's lines grouped into one history line, the search
// over numbers without dashes and party names, the type, status and quantity labels, the
// English CSV as python's csv module reads it and its file name, and the exact serial.
#include "features/items/product_history.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Feeds hand-made moves to the ProductHistory functions and compares the exact texts they return.
// For the page, moves pass through grouped() and then lines(), which needs the item for its base
// unit; the CSV is made from the ungrouped moves. Quantities are in thousandths and money is in
// paise, so 2000 is 2 pieces and 5000 is ₹50.00. The CSV test also starts a Python process to read
// the bytes back.
const AppLocalizations en = lookupAppLocalizations("en");

// The defaults describe a fully paid sale: 15000 paise payable and 15000 paid. Lines with the same
// doc belong to one bill, and a negative qty means goods going out.
ProductMove line(const std::string& doc, std::int64_t qty, const std::string& number = "INV-0012",
                 const std::string& party = "Asha Traders") {
  ProductMove m;
  m.isDocument = true;
  m.documentId = doc;
  m.type = "sale";
  m.status = "final";
  m.number = number;
  m.party = party;
  m.day = "2026-04-05";
  m.qtyMilli = qty;
  m.unit = "pcs";
  m.pricePaise = 5000;
  m.payablePaise = 15000;
  m.paidPaise = 15000;
  return m;
}

// Not marked as a document, and without number, party, price or unit. It still has a documentId,
// which lets the search test name it.
ProductMove movement(const std::string& kind, std::int64_t qty) {
  ProductMove m;
  m.documentId = "mv-" + kind;
  m.type = kind;
  m.day = "2026-04-04";
  m.qtyMilli = qty;
  return m;
}

Item rice() {
  Item item;
  item.id = "rice";
  item.name = "Rice 25 kg";
  item.unit = "pcs";
  return item;
}

TEST(ProductHistoryGroups, ABillsLinesMakeOneLineAndOtherMovesOneEach) {
  ProductMove box = line("b1", 2000);
  box.unit = "box";
  // A box holds 12 pieces, so the quantity of 2 boxes counts as 24 in the item's own unit.
  box.unitSizeMilli = 12000;
  // The adjustment stands between the lines of b1, yet they are to end up in one group, placed
  // where the first of them was. That leaves b1, the adjustment and b2.
  const std::vector<ProductMove> moves{line("b1", 1000), movement("adjustment", -5000), box,
                                       line("b1", 3000), line("b2", 4000, "INV-0013")};
  const auto groups = ProductHistory::grouped(moves);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].size(), 3u);
  EXPECT_EQ(groups[1].front().type, "adjustment");

  const auto lines = ProductHistory::lines(en, rice(), groups);
  EXPECT_EQ(lines[0].key, "move-0");
  EXPECT_EQ(lines[0].title, "Sale bill · INV-0012 · Asha Traders");
  // The first row carries the total, 1 + 24 + 3 = 28 pcs, and each line of the bill follows on its
  // own row. The box line shows its pieces in brackets.
  EXPECT_EQ(lines[0].subtitle,
            "05/04/2026 · 28 pcs\n1 pcs · @ ₹50.00\n2 box (24 pcs) · @ ₹50.00\n3 pcs · @ ₹50.00");
  EXPECT_EQ(lines[0].trailing, "Paid");
  EXPECT_EQ(lines[0].documentId, "b1");
  // The text drops the minus sign of -5000; the direction is told by out instead.
  EXPECT_EQ(lines[1].subtitle, "04/04/2026 · 5 pcs");
  EXPECT_TRUE(lines[1].out);
  EXPECT_EQ(lines[1].documentId, std::nullopt) << "a stock movement opens nothing";
  // A group of one line needs no list, so its price joins the first row.
  EXPECT_EQ(lines[2].subtitle, "05/04/2026 · 4 pcs · @ ₹50.00");
}

TEST(ProductHistorySearch, FindsNumbersWithoutDashesAndPartiesInAnyCase) {
  const std::vector<ProductMove> moves{line("b1", 1000, "INV-0012", "Asha Traders"),
                                       line("b2", 1000, "INV-0120", "Ravi Stores"),
                                       movement("opening", 1000)};
  auto numbers = [&](const std::string& search) {
    std::vector<std::string> out;
    for (const auto& m : ProductHistory::shown(moves, search)) out.push_back(m.documentId.value());
    return out;
  };
  using Ids = std::vector<std::string>;
  EXPECT_EQ(numbers("inv0012"), (Ids{"b1"}));
  // Trimmed and without its dash this becomes INV012, which is part of INV0120 but not of INV0012.
  EXPECT_EQ(numbers(" INV-012 "), (Ids{"b2"}));
  EXPECT_EQ(numbers("RAVI"), (Ids{"b2"}));
  // A search of spaces alone counts as no search and keeps even the movement that has neither
  // number nor party.
  EXPECT_EQ(numbers("  "), (Ids{"b1", "b2", "mv-opening"}));
  EXPECT_EQ(numbers("nobody"), Ids{});
}

TEST(ProductHistoryLabels, TypeStatusAndQuantity) {
  const std::pair<const char*, const char*> types[] = {
      {"purchase_order", "Supplier order"}, {"proforma", "Advance bill"},
      {"sale_order", "Sale order"},         {"credit_note", "Customer return"},
      {"opening", "Opening stock"},         {"transfer", "Goods in"}};
  for (const auto& [type, text] : types) {
    ProductMove m = movement(type, 1000);
    EXPECT_EQ(ProductHistory::typeLabel(en, m), text) << type;
  }
  // A transfer has one type for both directions, so the sign of the quantity picks the label: 1000
  // above is "Goods in", -1000 is "Goods out".
  EXPECT_EQ(ProductHistory::typeLabel(en, movement("transfer", -1000)), "Goods out");

  ProductMove due = line("b1", 1000);
  // 15000 payable less 5000 paid leaves 10000 paise, shown as ₹100.00.
  due.paidPaise = 5000;
  EXPECT_EQ(ProductHistory::statusLabel(en, due), "Due ₹100.00");
  // The unpaid amount is still there, but the cancelled status goes first.
  due.status = "cancelled";
  EXPECT_EQ(ProductHistory::statusLabel(en, due), "Cancelled");
  ProductMove quote = line("q1", 1000);
  quote.type = "quotation";
  EXPECT_EQ(ProductHistory::statusLabel(en, quote), "") << "only bills are paid";

  const std::pair<const char*, const char*> kinds[] = {{"quotation", "Price quote"},
                                                       {"sale_order", "Sale order"},
                                                       {"proforma", "Advance bill"},
                                                       {"delivery_challan", "Delivery slip"}};
  for (const auto& [type, text] : kinds) {
    EXPECT_EQ(ProductHistory::reservationKind(en, type), text) << type;
  }

  // The move has no unit, so the one passed in is used. -2500 reads as 2.5, again without its
  // sign.
  ProductMove noUnit = movement("adjustment", -2500);
  EXPECT_EQ(ProductHistory::qtyLabel(noUnit, "kg"), "2.5 kg");
}

TEST(ProductHistoryCsv, HoldsEveryMoveInEnglishAndReadsBackWithPython) {
  const std::vector<ProductMove> moves{line("b1", 1000), line("b1", 2000),
                                       movement("adjustment", -5000)};
  const QByteArray bytes = ProductHistory::csv(rice(), moves, "2026-04-06");
  EXPECT_EQ(ProductHistory::csvFileName("Rice 25 kg"), "product-rice-25-kg.csv");
  // Each run of other characters turns into a single dash: " (" gives one, and ")!" gives the one
  // at the end.
  EXPECT_EQ(ProductHistory::csvFileName("Dal (1/2 kg)!"), "product-dal-1-2-kg-.csv");

  QTemporaryDir dir;
  const QString path = dir.filePath("history.csv");
  {
    // The file lives in its own block so that it is closed, and its bytes are written out, before
    // Python opens it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QProcess python;
  // utf-8-sig skips a byte order mark, which would otherwise stick to the first cell. Cells are
  // joined with a bar so that empty ones stay visible.
  python.start(
      QStringLiteral(MORVANE_PYTHON3),
      {"-c",
       "import csv,sys\n"
       "for r in csv.reader(open(sys.argv[1], encoding='utf-8-sig')): print('|'.join(r))\n",
       path});
  ASSERT_TRUE(python.waitForFinished(30000));
  const QStringList rows = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
  // Both lines of b1 keep a row of their own here. Unlike on the page, the minus sign stays, with
  // an apostrophe before it; spreadsheets can take a cell that begins with a minus for a formula.
  // The last empty entry comes from splitting after the final line break.
  const QStringList expected{"Product history: Rice 25 kg",
                             "06/04/2026",
                             "",
                             "Rice 25 kg",
                             "Type|Bill no.|Name|Date|Quantity|Price|Status",
                             "Sale bill|INV-0012|Asha Traders|05/04/2026|1 pcs|50.00|Paid",
                             "Sale bill|INV-0012|Asha Traders|05/04/2026|2 pcs|50.00|Paid",
                             "Stock adjusted|||04/04/2026|'-5 pcs||",
                             ""};
  EXPECT_EQ(rows, expected) << python.readAllStandardError().toStdString();
}

TEST(ProductHistorySerials, KeepsOnlyTheExactNumber) {
  std::vector<SerialMove> moves(3);
  moves[0].serial = "A1";
  moves[1].serial = "A10";
  moves[2].serial = "A1";
  moves[2].direction = -1;
  // A10 begins with A1 but is a different serial, so a match on part of the number would keep
  // three moves. The two that remain hold their order, which puts the outgoing one second.
  const auto kept = ProductHistory::serialMovesOf(moves, "A1");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].direction, -1);
}

}  // namespace
}  // namespace morvane
