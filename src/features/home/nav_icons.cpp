#include "features/home/nav_icons.h"

#include <QStyle>
#include <QWidget>

#include <map>

namespace morvane {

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
      {"menu", {"open-menu", QStyle::SP_TitleBarMenuButton}},
      {"insights", {"x-office-spreadsheet", QStyle::SP_FileDialogDetailedView}},
  };
  const auto found = kIcons.find(name);
  if (found == kIcons.end()) return widget->style()->standardIcon(QStyle::SP_FileIcon);
  return QIcon::fromTheme(QString::fromLatin1(found->second.first),
                          widget->style()->standardIcon(found->second.second));
}

}  // namespace morvane
