// The UPI link's parameters, their order and their encoding.
#include "core/upi/upi_pay_link.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(UpiPayLink, BuildsTheLinkInItsFixedOrderAndEncoding) {
  EXPECT_EQ(upiPayLink(100, "A B", "x@y"), "upi://pay?pa=x@y&pn=A+B&am=1.00&cu=INR");
  EXPECT_EQ(upiPayLink(100, "A B", "x@y", "INV-12"),
            "upi://pay?pa=x@y&pn=A+B&am=1.00&cu=INR&tn=INV-12");
  EXPECT_EQ(upiPayLink(12345, "", "x@y"), "upi://pay?pa=x@y&pn&am=123.45&cu=INR");
  EXPECT_EQ(upiPayLink(5, "Ram & Sons", "shop.1@upi", "a/b"),
            "upi://pay?pa=shop.1@upi&pn=Ram+%26+Sons&am=0.05&cu=INR&tn=a%2Fb");
  EXPECT_EQ(upiPayLink(100000000, "राम", "x@y"),
            "upi://pay?pa=x@y&pn=%E0%A4%B0%E0%A4%BE%E0%A4%AE&am=1000000.00&cu=INR");
  // Only the payee id keeps its "@"; everything else in it is encoded as before.
  EXPECT_EQ(upiPayLink(100, "a@b", "@odd id@bank&x=1", "n@1"),
            "upi://pay?pa=@odd+id@bank%26x%3D1&pn=a%40b&am=1.00&cu=INR&tn=n%401");
  EXPECT_EQ(encodeQueryComponent("x@y"), "x%40y");
}

TEST(UpiPayLink, GivesNoLinkWithoutAnIdOrAnAmount) {
  EXPECT_EQ(upiPayLink(100, "A", std::nullopt), std::nullopt);
  EXPECT_EQ(upiPayLink(100, "A", ""), std::nullopt);
  EXPECT_EQ(upiPayLink(0, "A", "x@y"), std::nullopt);
  EXPECT_EQ(upiPayLink(-100, "A", "x@y"), std::nullopt);
  EXPECT_TRUE(upiPayLink(1, "A", "x@y"));
}

}  // namespace
}  // namespace morvane
