// The icons of the menus and shells by the names the navigation tables use: the icon
// theme's image when it has one, else a standard image of the style, never nothing.
#pragma once

#include <QIcon>

#include <string>

class QWidget;

namespace morvane {

QIcon navIcon(const QWidget* widget, const std::string& name);

}  // namespace morvane
