// The six looks a computer can choose, in the order the settings show them, with the key
// under which the choice is stored and the palette of the five two-colour looks (the
// classic look is made from one seed colour and has none).
#pragma once

#include <QColor>

#include <array>
#include <optional>
#include <string_view>

namespace morvane {

// The colours of a two-colour look; the last four belong to the side menu.
struct LookPalette {
  QColor primary;
  QColor accent;
  QColor textOnAccent;
  QColor sideMenuTop;
  QColor sideMenuBottom;
  QColor sideMenuMuted;
  QColor sideMenuHighlight;
};

class AppLook {
 public:
  enum Id { royal, ruby, ocean, plum, charcoal, classic };

  constexpr AppLook(Id id = royal) : id_(id) {}  // NOLINT: a look is its id

  // The first look whose key equals the text; royal for anything else or none.
  static AppLook from(std::optional<std::string_view> key);
  static const std::array<AppLook, 6>& values();

  Id id() const { return id_; }
  std::string_view key() const;
  // Absent for the classic look.
  std::optional<LookPalette> palette() const;

  friend bool operator==(AppLook a, AppLook b) { return a.id_ == b.id_; }

 private:
  Id id_;
};

// The seed colour of the classic look.
inline const QColor kClassicSeed{0x0B, 0x6E, 0x4F};

}  // namespace morvane
