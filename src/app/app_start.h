// Starts the App inside the runner's window. The application frame grows here:
// for now it fills the window with a placeholder page.
#pragma once

namespace morvane {

class Host;

// Fills the host's window; returns 0 on success.
int startApp(Host& host);

}  // namespace morvane
