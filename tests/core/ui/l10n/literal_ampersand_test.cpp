// A table's text with "&" in it keeps the "&" on a button and marks no keyboard key.
#include "core/ui/l10n/literal_ampersand.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QPushButton>

namespace morvane {
namespace {

TEST(LiteralAmpersands, AButtonShowsTheAmpersandAndMarksNoKey) {
  for (const char* text : {"Cash & Bank reports", "A & B & C", "Save &print"}) {
    SCOPED_TRACE(text);
    ASSERT_FALSE(QKeySequence::mnemonic(QString::fromUtf8(text)).isEmpty());
    const QPushButton button(literalAmpersands(std::string(text)));
    EXPECT_TRUE(QKeySequence::mnemonic(button.text()).isEmpty());
    QString shown = button.text();
    EXPECT_EQ(shown.replace(QStringLiteral("&&"), QStringLiteral("&")), QString::fromUtf8(text));
  }
}

}  // namespace
}  // namespace morvane
