// A card in the look's error container colours, for a warning or for the state that holds
// a document (in the bin, cancelled): the style sheet colours it from the look, so it
// follows a change of look. Its row holds the icon and the texts, which take the room
// left; a caller may add a button at the row's end (the card's layout).
#pragma once

#include <QString>
#include <QStyle>

class QFrame;
class QLayout;
class QWidget;

namespace morvane {

QFrame* errorCard(QWidget* parent, const QString& key, QStyle::StandardPixmap icon, QLayout* texts);

}  // namespace morvane
