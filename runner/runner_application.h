// The runner's QApplication: an exception escaping an event handler would make Qt end
// the process, so notify catches it and hands it to the handler the App installed
// through the host (its error log), or writes it to standard error before the App runs.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <mutex>

namespace morvane {

class RunnerApplication : public QApplication {
 public:
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  RunnerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
  void setErrorHandler(ErrorHandler handler);

  // The running RunnerApplication, or null under another application.
  static RunnerApplication* current();

 private:
  std::mutex mutex_;
  ErrorHandler handler_;
};

}  // namespace morvane
