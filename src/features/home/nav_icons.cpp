#include "features/home/nav_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <map>

namespace morvane {
namespace {

// Three bars, the usual sign of a menu, drawn in the look's text colour at the time they are
// painted, so a change of look recolours them. The styles' own menu image is the toolkit's
// logo, which says nothing of a menu.
class MenuBarsEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QGuiApplication::palette();
    // Only the disabled mode has its own colour; normal, active and selected icons all take the
    // active group's text colour.
    const QColor ink = palette.color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    // The bars are laid out in the largest centred square of the rectangle. For 28 by 28 a bar is
    // 2.8 thick and 19.6 wide, starts 4.2 from the left and is centred at 7, 14 or 21 from the
    // top. Below a side of 15 the tenth would be thinner than 1.5, so the minimum takes over.
    const qreal side = std::min(rect.width(), rect.height());
    const qreal bar = std::max<qreal>(1.5, side / 10.0);
    const qreal width = side * 0.7;
    const QPointF origin(rect.x() + (rect.width() - width) / 2.0,
                         rect.y() + (rect.height() - side) / 2.0);
    // The painter belongs to the caller, so its pen, brush and hints are put back after drawing.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    for (const qreal at : {0.25, 0.5, 0.75})
      painter->drawRoundedRect(QRectF(origin.x(), origin.y() + side * at - bar / 2.0, width, bar),
                               bar / 2.0, bar / 2.0);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap image(size);
    // A new pixmap's content is undefined; without the fill, the area around the bars would show
    // leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return image;
  }

  // The engine has no fields, so a new one is a complete copy. A field added later must be copied
  // here, or copies of the icon lose it.
  QIconEngine* clone() const override { return new MenuBarsEngine; }
};

// The QIcon takes ownership of the engine, so nothing here deletes it.
QIcon menuIcon() {
  const QIcon themed = QIcon::fromTheme(QStringLiteral("open-menu"));
  return themed.isNull() ? QIcon(new MenuBarsEngine) : themed;
}

}  // namespace

QIcon navIcon(const QWidget* widget, const std::string& name) {
  // The freedesktop names nearest to each subject, and the style's stand-in.
  static const std::map<std::string, std::pair<const char*, QStyle::StandardPixmap>> kIcons{
      {"go-home", {"go-home", QStyle::SP_DirHomeIcon}},
      {"point-of-sale", {"accessories-calculator", QStyle::SP_ComputerIcon}},
      {"rupee", {"wallet-open", QStyle::SP_FileDialogListView}},
      {"receipt-long", {"text-x-generic", QStyle::SP_FileIcon}},
      {"money-in", {"go-down", QStyle::SP_ArrowDown}},
      {"money-out", {"go-up", QStyle::SP_ArrowUp}},
      {"return", {"edit-undo", QStyle::SP_ArrowBack}},
      {"quote", {"document-edit", QStyle::SP_FileDialogDetailedView}},
      {"clipboard", {"edit-paste", QStyle::SP_FileDialogContentsView}},
      {"delivery-van", {"mail-send", QStyle::SP_ArrowRight}},
      {"page", {"text-x-generic", QStyle::SP_FileIcon}},
      {"repeat", {"view-refresh", QStyle::SP_BrowserReload}},
      {"cancel", {"process-stop", QStyle::SP_DialogCancelButton}},
      {"bell", {"appointment-soon", QStyle::SP_MessageBoxInformation}},
      {"shopping-cart", {"emblem-package", QStyle::SP_DriveHDIcon}},
      {"box", {"package-x-generic", QStyle::SP_DriveHDIcon}},
      {"warehouse", {"folder", QStyle::SP_DirIcon}},
      {"qr-code", {"view-barcode", QStyle::SP_FileDialogDetailedView}},
      {"people", {"system-users", QStyle::SP_DirHomeIcon}},
      {"receipt", {"text-x-generic", QStyle::SP_FileIcon}},
      {"wallet", {"wallet-open", QStyle::SP_DriveFDIcon}},
      {"badge", {"contact-new", QStyle::SP_FileDialogInfoView}},
      {"bar-chart", {"x-office-spreadsheet", QStyle::SP_FileDialogDetailedView}},
      {"manage-accounts", {"system-users", QStyle::SP_DirHomeIcon}},
      {"group", {"system-users", QStyle::SP_DirHomeIcon}},
      {"settings", {"preferences-system", QStyle::SP_FileDialogDetailedView}},
      {"backup", {"document-save", QStyle::SP_DialogSaveButton}},
      {"sync", {"view-refresh", QStyle::SP_BrowserReload}},
      {"lock", {"system-lock-screen", QStyle::SP_DialogNoButton}},
      {"swap", {"view-refresh", QStyle::SP_BrowserReload}},
      {"search", {"edit-find", QStyle::SP_FileDialogContentsView}},
      {"close", {"edit-clear", QStyle::SP_DialogCloseButton}},
      {"keyboard", {"input-keyboard", QStyle::SP_FileDialogInfoView}},
      {"add", {"list-add", QStyle::SP_FileDialogNewFolder}},
      {"expand-more", {"go-down", QStyle::SP_ArrowDown}},
      {"expand-less", {"go-up", QStyle::SP_ArrowUp}},
      {"chevron", {"go-next", QStyle::SP_ArrowRight}},
      {"store", {"go-home", QStyle::SP_DirHomeIcon}},
      {"apartment", {"folder", QStyle::SP_DirIcon}},
      {"insights", {"x-office-spreadsheet", QStyle::SP_FileDialogDetailedView}},
  };
  // Answered before the lookup because the table holds neither name; they would otherwise end as
  // the file icon.
  if (name == "menu" || name == "menu-open") return menuIcon();
  const auto found = kIcons.find(name);
  if (found == kIcons.end()) return widget->style()->standardIcon(QStyle::SP_FileIcon);
  return QIcon::fromTheme(QString::fromLatin1(found->second.first),
                          widget->style()->standardIcon(found->second.second));
}

}  // namespace morvane
