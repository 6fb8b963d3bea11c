// The stand-in page: the screen's name in a large font over a list of its arguments.
#include "app/router/stand_in_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace morvane {

// Builds all its labels once from the stored members. The parameters are moved into screen_ and
// args_ first, so the body must read the members and not the emptied parameters.
StandInPage::StandInPage(std::string screen, StandInArgs args, QWidget* parent)
    : QWidget(parent), screen_(std::move(screen)), args_(std::move(args)) {
  setObjectName(QStringLiteral("stand-in-page"));
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QString::fromStdString(screen_), this);
  title->setObjectName(QStringLiteral("stand-in-screen"));
  title->setProperty("textStyle", "titleLarge");
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  for (const auto& [name, value] : args_) {
    // An argument id with value 42 gives "id: 42", an absent one "id: -", and a present but empty
    // one "id: " with nothing after it.
    const QString text = QString::fromStdString(name) + QStringLiteral(": ") +
                         (value ? QString::fromStdString(*value) : QStringLiteral("-"));
    auto* line = new QLabel(text, this);
    line->setAlignment(Qt::AlignCenter);
    layout->addWidget(line);
  }
}

// The first entry with the name wins if it occurs twice. A listed but absent argument and an
// unlisted one both give nullopt; args() tells them apart.
std::optional<std::string> StandInPage::arg(const std::string& name) const {
  for (const auto& [key, value] : args_)
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace morvane
