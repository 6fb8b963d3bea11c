/*
 * Lenders nest by saving the previous pointer and restoring it, so they must be destroyed in
 * reverse order.
 */
#include "core/ui/l10n/lent_text_scope.h"

namespace morvane {
namespace {

thread_local const TextScope* lent = nullptr;

}  // namespace

LentTextScope::LentTextScope(const TextScope* scope) : previous_(lent) {
  if (scope) lent = scope;
}

LentTextScope::~LentTextScope() { lent = previous_; }

const TextScope* LentTextScope::current() { return lent; }

}  // namespace morvane
