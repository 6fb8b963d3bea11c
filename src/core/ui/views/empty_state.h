// EmptyState: what a list shows when it has nothing: a centred column of an icon at
// 56 points in the theme's outline colour, the message in large body text and, when
// given, an action button under it.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace morvane {

class EmptyState : public QWidget {
 public:
  EmptyState(const QString& message, const QIcon& icon, QAbstractButton* action = nullptr,
             QWidget* parent = nullptr);
};

}  // namespace morvane
