// The widgets of a column (or a flow) that a screen shows again after each change, kept by key:
// each key's widget is made once and given back for the screen to update in place, so a button or
// box in it keeps the focus through a live change. Only a key that has gone takes its widget away
// (retired, so it may be the one being clicked), and the column is laid out again only when the
// keys or their order change. The layout holds these widgets alone.
#pragma once

#include <QLayout>

#include <map>
#include <string>
#include <vector>

#include "core/ui/widgets/retire_later.h"

namespace morvane {

template <class W>
class KeptWidgets {
 public:
  explicit KeptWidgets(QLayout* layout) : layout_(layout) {}

  // The widgets of keys, in their order; make(key) makes the widget of a key not held.
  template <class Make>
  std::vector<W*> show(const std::vector<std::string>& keys, Make make) {
    std::map<std::string, W*> kept;
    std::vector<W*> shown;
    shown.reserve(keys.size());
    for (const std::string& key : keys) {
      const auto found = held_.find(key);
      W* widget = found != held_.end() ? found->second : make(key);
      if (found != held_.end()) held_.erase(found);
      kept[key] = widget;
      shown.push_back(widget);
    }
    for (const auto& [key, gone] : held_) {
      layout_->removeWidget(gone);
      retireLater(gone);
    }
    held_ = std::move(kept);
    if (keys != laidOut_) {
      for (W* widget : shown) layout_->removeWidget(widget);
      for (W* widget : shown) layout_->addWidget(widget);
      laidOut_ = keys;
    }
    return shown;
  }

  // The widget of key, or null.
  W* find(const std::string& key) const {
    const auto found = held_.find(key);
    return found == held_.end() ? nullptr : found->second;
  }

 private:
  QLayout* layout_;
  std::map<std::string, W*> held_;
  std::vector<std::string> laidOut_;
};

}  // namespace morvane
