// Drives whatever a page shows with hostile input, reproducibly from a seed: it types and
// pastes hostile texts into the text boxes, clicks, double- and triple-clicks buttons and
// list rows, turns drop-downs and presses Enter, Esc and Tab. Qt's own blocking dialogs
// and menus are closed as soon as they show, and so is any dialog still holding its own
// event loop when the action that opened it would otherwise never return. Buttons whose
// key names a step that ends the session or replaces the business are never pressed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace morvane {

class HostileInput : public QObject {
 public:
  explicit HostileInput(std::uint32_t seed);
  ~HostileInput() override;

  // Runs `actions` random actions on the widgets shown under `page` and on any dialog
  // open above it (the page may change under it: it follows the window's active page).
  // `afterEach`, when given, runs after every action; the run stops early once the
  // current test has a fatal failure.
  void drive(const std::function<QWidget*()>& page, int actions,
             const std::function<void()>& afterEach = {});
  // Fills every text box shown under `page` with each of the long texts, past the box's
  // own limit, so that whatever reads a box meets the longest entry it could ever hold.
  void flood(QWidget* page);
  // Closes every dialog left open, so the next page starts clean.
  static void closeDialogs();

  // The texts typed and pasted: very long entries, emoji and combining marks,
  // right-to-left text, control characters and NUL, extreme numbers, spaced GSTINs.
  static const std::vector<QString>& hostileTexts();
  // Those of them that are long runs of digits or blanks: what a scanner or a pattern
  // reading a box would walk through one character at a time.
  static const std::vector<QString>& longTexts();
  // The last action taken, for a failure's message.
  const std::string& lastAction() const { return lastAction_; }
  // A dialog that showed while one of its kind was still open over the same window part
  // (what two taps of one double click would open), with the action that opened it; empty
  // while there was none.
  const std::string& dialogShownTwice() const { return dialogShownTwice_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QWidget*> targets(QWidget* page) const;
  void act(QWidget* page);
  void typeInto(QWidget& box);
  // Sets the text as a scanner or a box without a limit would, and reports it as typed.
  static void putPastLimit(QWidget& box, const QString& text);
  // Drops the text on the box as another program's drag would, if the box takes it.
  static void dropOn(QWidget& box, const QString& text);
  void clickOn(QWidget& widget, QPoint at);
  void pressKey(QWidget& widget);
  template <class T>
  T pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::mt19937 random_;
  std::uint64_t action_ = 0;  // counts actions; a dialog shown during one remembers it
  bool acting_ = false;
  std::string lastAction_;
  std::string dialogShownTwice_;
};

}  // namespace morvane
