// The save of a dialog whose change is one server request: Save is disabled while the
// request runs off the UI thread; success closes the dialog as accepted, a failure is
// shown over it and leaves it open with what was typed. A dialog closed meanwhile hears
// nothing.
#pragma once

#include <functional>

class QDialog;
class QPushButton;

namespace morvane {

class BackgroundRunner;

void saveOnServer(QDialog* dialog, QPushButton* save, BackgroundRunner& runner,
                  std::function<void()> request);

}  // namespace morvane
