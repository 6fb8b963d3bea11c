// Ties the open business's background jobs to the desktop frame: they start the first
// time the frame is on screen while a business is open, and are kept until the frame
// goes. A frame built behind the bootstrap gate's spinner is not on screen yet, so no
// job starts before the business is ready. The router's provider calls this once for
// the frame it makes; the container must outlive the frame.
#pragma once

class QWidget;

namespace morvane {

class ProviderContainer;

void keepJobsWithFrame(ProviderContainer& container, QWidget& frame);

}  // namespace morvane
