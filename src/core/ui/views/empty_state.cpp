// The icon is tinted with the outline colour (the palette's placeholder text colour)
// so an empty list reads quieter than its content would.
#include "core/ui/views/empty_state.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/format/scaled_font.h"
#include "core/ui/widgets/tinted_icon.h"

namespace morvane {

EmptyState::EmptyState(const QString& message, const QIcon& icon, QAbstractButton* action,
                       QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* iconLabel = new IconLabel(paletteIcon(icon, QPalette::PlaceholderText), 56, this);
  iconLabel->setObjectName("empty-state-icon");
  iconLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(iconLabel);
  auto* text = new QLabel(message, this);
  text->setObjectName("empty-state-message");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setFont(scaledFont(text->font(), 1.15));
  layout->addSpacing(12);
  layout->addWidget(text);
  if (action) {
    layout->addSpacing(16);
    layout->addWidget(action, 0, Qt::AlignHCenter);
  }
  layout->addStretch(1);
}

}  // namespace morvane
