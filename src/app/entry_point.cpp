// The App library's exported entry point: the runner calls it once with its host,
// after the window, the platform services and the folder channel are ready.
#include "app/app_start.h"
#include "app/host.h"

extern "C" __attribute__((visibility("default"))) int morvane_app_start(morvane::Host* host) {
  if (host == nullptr) return 1;
  return morvane::startApp(*host);
}
