// The page "/test-copy": a business that lives only on this computer, for trying the
// program without a server. The person becomes its owner with every right; the business
// starts with sample data or empty. Nothing is sent anywhere. A business can also come
// back here from its backup, as that business.
#pragma once

#include "features/auth/entry_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvane {

class TestCopyStartScreen : public EntryPage {
 public:
  explicit TestCopyStartScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  void start(bool sampleData);
  void setBusy(bool busy);

  bool busy_ = false;
  QLabel* title_;
  QLabel* intro_;
  QLabel* nameLabel_;
  QLineEdit* name_;
  QCheckBox* gst_;
  QPushButton* sample_;
  QPushButton* empty_;
  QPushButton* restore_;
  QProgressBar* progress_;
};

}  // namespace morvane
