// The router's own pages: the splash page (one centred progress spinner), the page for
// a location that matches no route, and the page shown when a page's builder failed.
#pragma once

#include <QString>

class QWidget;

namespace morvane {

class Router;

QWidget* makeSplashPage();
QWidget* makeNotFoundPage(const QString& path, Router& router);
QWidget* makePageFailedPage(const QString& detail);
// The refusal of a page the person may not open: the lock and the not-allowed text.
QWidget* makeNotAllowedPage();

}  // namespace morvane
