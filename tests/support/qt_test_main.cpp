// Runs the tests of a Qt layer inside a QApplication on the offscreen platform, in
// Indian time. A test that puts on a look (the palette, the application's style sheet, the
// money tones) has it taken off again when it ends, so that no test sees the look of the
// test before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <cstdlib>
#include <ctime>

#include "core/ui/format/money_tone.h"

// Qt keeps some objects alive until the process ends (gesture and PDF render threads), which
// the leak checker would report on every widget test; the engine's test programs keep it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class LookReset : public testing::EmptyTestEventListener {
 public:
  LookReset()
      : palette_(QApplication::palette()),
        styleSheet_(qApp->styleSheet()),
        gain_(morvane::moneyToneColor(morvane::MoneyTone::gain)),
        loss_(morvane::moneyToneColor(morvane::MoneyTone::loss)) {}

  void OnTestEnd(const testing::TestInfo&) override {
    if (qApp->styleSheet() != styleSheet_) qApp->setStyleSheet(styleSheet_);
    if (QApplication::palette() != palette_) QApplication::setPalette(palette_);
    morvane::setMoneyToneColors(gain_, loss_);
  }

 private:
  const QPalette palette_;
  const QString styleSheet_;
  const QColor gain_;
  const QColor loss_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new LookReset);
  return RUN_ALL_TESTS();
}
