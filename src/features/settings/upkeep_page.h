// The layout the upkeep pages share (closing the books, recycle bin, error report,
// backups): a frameless scroll area over a column at most 640 wide, whose body is
// drawn again from scratch on every change.
#pragma once

class QVBoxLayout;
class QWidget;

namespace morvane {

// Fills page with the scroll area; answers the outer column that the bodies go into.
QVBoxLayout* addScrollingColumn(QWidget* page);
// Puts a fresh body at the top of column in place of body (which goes, when there is
// one) and answers the body's own column. Show the body once it is filled.
QVBoxLayout* freshBody(QVBoxLayout* column, QWidget*& body);

}  // namespace morvane
