// A text scope lent to the widgets being made: while a LentTextScope lives on a thread,
// TextScope::find answers its scope for a widget of that thread that sits under no scope.
// The router lends the scope its view sits under while a route's builder makes a page
// without parent, whose constructor asks for its texts before the page takes its place.
#pragma once

namespace morvane {

class TextScope;

class LentTextScope {
 public:
  // Lends the scope until destroyed; a null scope lends nothing new.
  explicit LentTextScope(const TextScope* scope);
  ~LentTextScope();
  LentTextScope(const LentTextScope&) = delete;
  LentTextScope& operator=(const LentTextScope&) = delete;

  // The scope lent on this thread, or null.
  static const TextScope* current();

 private:
  const TextScope* previous_;
};

}  // namespace morvane
