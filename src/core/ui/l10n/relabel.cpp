// Re-labelling on LanguageChange; see relabel.h.
#include "core/ui/l10n/relabel.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

// Watches one widget, whose child it is, for LanguageChange.
class LanguageChangeFilter : public QObject {
 public:
  LanguageChangeFilter(QWidget* widget, std::function<void(const AppLocalizations&)> relabel)
      : QObject(widget), widget_(widget), relabel_(std::move(relabel)) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::LanguageChange) {
      // A widget taken out of its scope keeps its last texts.
      if (const TextScope* scope = TextScope::find(widget_)) relabel_(scope->texts());
    }
    return false;
  }

 private:
  QWidget* widget_;
  std::function<void(const AppLocalizations&)> relabel_;
};

}  // namespace

void relabelOnLanguageChange(QWidget* widget,
                             std::function<void(const AppLocalizations&)> relabel) {
  relabel(TextScope::of(widget));
  new LanguageChangeFilter(widget, std::move(relabel));
}

void onLanguageChange(QWidget* widget, std::function<void()> then) {
  new LanguageChangeFilter(widget, [then = std::move(then)](const AppLocalizations&) { then(); });
}

}  // namespace morvane
