// Closing a page when its own work ends (a save finished, a back action of the page):
// the page returns to the one below only while it is still the page in view. Work that
// ends after the person has already left (the page taken off, not yet deleted) must not
// close whatever page they went to.
#pragma once

#include <any>

class QWidget;

namespace morvane {

class Router;

// Whether page is the router's page in view or inside it.
bool isPageInView(const Router& router, const QWidget* page);

// Pops with result when page is in view; false (and nothing changes) otherwise, or when
// there is no page below.
bool closeShownPage(Router& router, const QWidget* page, std::any result = {});

}  // namespace morvane
