// The program's folders: documents and application support are both the application's
// own data folder (QStandardPaths::AppDataLocation, named after the organisation and
// application the runner registers), created when missing; temporary files go to the
// system's temporary folder.
#pragma once

#include "core/platform/paths.h"

namespace morvane {

class QtPaths : public Paths {
 public:
  std::filesystem::path documents() const override;
  std::filesystem::path applicationSupport() const override;
  std::filesystem::path temporary() const override;
};

}  // namespace morvane
