// The application shell: the router's pages inside the bootstrap gate, under a text
// scope in the session's language (only a change of language relabels, not other
// session changes), with the look of this computer applied, and the error log told the
// text scale and the router's current path. Lives as the window's central widget.
#pragma once

#include <QWidget>

#include <string>

#include "app/state/container.h"

class QMainWindow;

namespace morvane {

class BootstrapGate;
class TextScope;

class BillingApp : public QWidget {
 public:
  BillingApp(ProviderContainer& container, QWidget* parent = nullptr);
  ~BillingApp() override;

  ProviderContainer& container() const { return container_; }
  TextScope& textScope() const { return *textScope_; }
  BootstrapGate* gate() const { return gate_; }

 private:
  void followSession();
  void applyLook();

  ProviderContainer& container_;
  TextScope* textScope_;
  BootstrapGate* gate_;
  Subscription sessionWatch_;
  Subscription lookWatch_;
};

// Puts "Try a test copy" on the window's menu bar (in the shell's language); the item
// asks for "/test-copy", which the router shows only while nobody is signed in here.
void installTestCopyMenu(QMainWindow& window, ProviderContainer& container, BillingApp& shell);

}  // namespace morvane
