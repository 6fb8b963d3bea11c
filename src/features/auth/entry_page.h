// The base of the pages shown before a business is open (sign-in, PIN, lock, start,
// test copy): it holds the state container the page works with, gives the page its
// table of texts (the text scope's, or the session's language before the page sits
// under one) and calls relabel again whenever the language changes.
#pragma once

#include <QWidget>

#include <exception>

#include "app/state/container.h"
#include "l10n/app_localizations.h"

namespace morvane {

class Router;

class EntryPage : public QWidget {
 public:
  EntryPage(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  AppLocalizations texts() const;
  ProviderContainer& container() const { return container_; }
  Router* router() const;
  // Sets every text of the page; runs on each language change.
  virtual void relabel() = 0;
  // The message bar with the text for a failure of the session or the server.
  void showFailure(const std::exception_ptr& error);
  void changeEvent(QEvent* event) override;

 private:
  ProviderContainer& container_;
};

}  // namespace morvane
