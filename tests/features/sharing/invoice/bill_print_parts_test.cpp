// Rate texts are exact decimals; stored pictures that cannot be read are left out.
#include "features/sharing/invoice/bill_print_parts.h"

#include <gtest/gtest.h>

#include "core/error_log/error_log.h"

namespace morvane {
namespace {

// Checks the helpers that turn stored values into something printable: basis points into decimal
// texts, and base64 text into a picture. A picture that fails to decode gives an empty result and
// a note in the shared error log, so the last test counts log entries around its calls.
TEST(BillPrintParts, rateTextsKeepOneDecimalAndEveryDigitTheyNeed) {
  // Half of 25 basis points is 12.5, which needs three decimals (0.125), while 1800 still keeps
  // one (18.0).
  const struct {
    std::int64_t bp;
    std::string whole;
    std::string half;
  } cases[] = {{1800, "18.0", "9.0"}, {500, "5.0", "2.5"}, {250, "2.5", "1.25"},
               {25, "0.25", "0.125"}, {0, "0.0", "0.0"},   {28, "0.28", "0.14"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ratePercent(c.bp), c.whole) << c.bp;
    EXPECT_EQ(halfRatePercent(c.bp), c.half) << c.bp;
  }
  // The arguments are the value, its decimal places and the fewest decimals to keep: 1800 with two
  // places is 18.00, and with none required prints as 18.
  EXPECT_EQ(exactDecimal(1800, 2, 0), "18");
  EXPECT_EQ(exactDecimal(-150, 2, 1), "-1.5");
}

TEST(BillPrintParts, pictureThatIsNotAnImageIsNone) {
  EXPECT_FALSE(decodeBillPicture(std::nullopt, "logo").has_value());
  EXPECT_FALSE(decodeBillPicture(std::string("@@@"), "logo").has_value());
  // This is sound base64, so the refusal has to come from reading the bytes as an image.
  EXPECT_FALSE(decodeBillPicture(std::string("aGVsbG8="), "logo").has_value());  // "hello"
  // A 1 x 1 PNG.
  const std::string png =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJg"
      "gg==";
  const auto picture = decodeBillPicture(png, "logo");
  ASSERT_TRUE(picture.has_value());
  EXPECT_DOUBLE_EQ(picture->aspect, 1.0);
}

TEST(BillPrintParts, aBadPictureIsNotedOnceNotAtEveryBill) {
  const auto notes = [] {
    std::int64_t count = 0;  // repeats in a row are one entry with their count
    for (const ErrorEntry& entry : ErrorLog::instance().entries()) {
      if (entry.message.find("signature picture could not be read") != std::string::npos) {
        count += entry.count;
      }
    }
    return count;
  };
  // The log is one shared instance and may already hold such notes, so the checks compare with
  // this starting count.
  const std::int64_t before = notes();
  const std::string broken = "bm90IGEgcGljdHVyZSBhdCBhbGw=";  // "not a picture at all"
  for (int bill = 0; bill < 3; ++bill) EXPECT_FALSE(decodeBillPicture(broken, "signature"));
  EXPECT_EQ(notes(), before + 1);
  EXPECT_FALSE(decodeBillPicture(std::string("b3RoZXIgYnl0ZXM="), "signature"));
  EXPECT_EQ(notes(), before + 2) << "another picture is noted on its own";
}

}  // namespace
}  // namespace morvane
