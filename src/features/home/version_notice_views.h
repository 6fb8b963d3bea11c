// The two views of the application's version notice: VersionBanner, a card among the
// home page's alerts (too old, or a new version), and VersionAlertIcon, the top bar's
// icon shown only while this build is older than the server's minimum. Both follow
// versionNoticeProvider and show nothing while it loads, failed or has nothing to say;
// what they show is versionNoticeView's decision.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <functional>

#include "app/state/container.h"
#include "features/home/version_notice_model.h"

class QFrame;
class QLabel;
class QPushButton;

namespace morvane {

// Opens an address with the platform's URL launcher; tests record instead.
using OpenUrl = std::function<void(const std::string& url)>;

class VersionBanner : public QWidget {
  Q_OBJECT

 public:
  explicit VersionBanner(ProviderContainer& container, QWidget* parent = nullptr);

  void refresh();
  void setOpenUrl(OpenUrl open) { open_ = std::move(open); }

 private:
  ProviderContainer& container_;
  VersionNoticeView view_;
  QFrame* card_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
  QPushButton* download_ = nullptr;
  OpenUrl open_;
  Subscription noticeWatch_;
};

class VersionAlertIcon : public QToolButton {
  Q_OBJECT

 public:
  explicit VersionAlertIcon(ProviderContainer& container, QWidget* parent = nullptr);

  void refresh();
  void setOpenUrl(OpenUrl open) { open_ = std::move(open); }

 private:
  ProviderContainer& container_;
  VersionNoticeView view_;
  OpenUrl open_;
  Subscription noticeWatch_;
};

}  // namespace morvane
