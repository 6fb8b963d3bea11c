#include "core/ui/widgets/card.h"

#include <QStyle>
#include <QVBoxLayout>

namespace morvane {

Card::Card(QWidget* parent) : QFrame(parent) {
  setProperty("card", true);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 12, 16, 12);
  column_->setSpacing(4);
}

void Card::setTone(const char* tone) {
  setProperty("tone", QString::fromLatin1(tone));
  style()->unpolish(this);
  style()->polish(this);
}

}  // namespace morvane
