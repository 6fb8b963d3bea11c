// Runs the tests of a Qt layer inside a QApplication on the offscreen platform, in
// Indian time.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <ctime>

// Qt keeps some objects alive until the process ends (gesture and PDF render threads), which
// the leak checker would report on every widget test; the engine's test programs keep it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
