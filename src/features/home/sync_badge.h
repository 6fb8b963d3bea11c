// The sync controls of both frames: SyncBadge (what the open business's sync is doing,
// and the way into the refused changes), RefreshButton (a sync and a rights refresh at
// once, then the outcome in the message bar) and the needs-attention dialog with its
// Try again and Give a new number. A business kept on this computer only shows no badge.
// The rules are SyncBadgeModel's and NeedsAttentionModel's; every engine call runs off
// the UI thread.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/state/container.h"
#include "features/home/sync_badge_model.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class Queries;
class Spinner;
class SyncEngine;
template <class W>
class KeptWidgets;

class SyncBadge : public QToolButton {
  Q_OBJECT

 public:
  explicit SyncBadge(ProviderContainer& container, QWidget* parent = nullptr);

  const SyncBadgeState& state() const { return state_; }
  // Shows the providers as they are now; their changes call it.
  void refresh();
  // Tests replace what a tap without refusals asks of the engine.
  void setSyncNow(std::function<void()> syncNow) { syncNow_ = std::move(syncNow); }

 private:
  void onTap();

  ProviderContainer& container_;
  SyncBadgeState state_;
  std::function<void()> syncNow_;
  Subscription availableWatch_, statusWatch_, pendingWatch_, rejectionsWatch_;
};

class RefreshButton : public QWidget {
  Q_OBJECT

 public:
  explicit RefreshButton(ProviderContainer& container, QWidget* parent = nullptr);

  bool busy() const { return busy_; }
  void press();

 private:
  void setBusy(bool busy);

  ProviderContainer& container_;
  QToolButton* button_ = nullptr;
  Spinner* spinner_ = nullptr;
  bool busy_ = false;
};

// What the dialog calls; showNeedsAttention takes them from the open business.
struct NeedsAttentionServices {
  std::shared_ptr<BillingRepository> repository;
  std::shared_ptr<SyncEngine> engine;
  std::shared_ptr<const Queries> queries;
  std::function<void(const std::string& path)> pushPage;
};

class NeedsAttentionDialog : public QDialog {
  Q_OBJECT

 public:
  NeedsAttentionDialog(ProviderContainer& container, NeedsAttentionServices services,
                       QWidget* parent);
  ~NeedsAttentionDialog() override;

  // These take the id as a copy: a row's button calls them, and what they set off may
  // take that row away.
  void retry(std::string opId);
  // Forgets a change kept as lost once the person has read it.
  void dismiss(std::string opId);
  void renumber(std::string opId);
  // The "New number given" dialog while it is open.
  QDialog* newNumberDialog() const { return newNumber_; }

 private:
  class Row;
  // Sets the rows from the live refusals, keeping each row while its refusal stays.
  void rebuild();
  void showNewNumber(const SyncRejection& rejection,
                     const NeedsAttentionModel::RenumberOutcome& outcome);

  ProviderContainer& container_;
  NeedsAttentionServices services_;
  // Where message bars go: the window the dialog was opened over, which may outlive it.
  QPointer<QWidget> context_;
  QVBoxLayout* list_ = nullptr;
  QWidget* rows_ = nullptr;
  std::unique_ptr<KeptWidgets<Row>> kept_;
  QVBoxLayout* empty_ = nullptr;  // the "all saved" state, while there is no refusal
  QPointer<QDialog> newNumber_;
  Subscription rejectionsWatch_;
};

// Opens the dialog over context's window (open(), deleted on close) and returns it.
NeedsAttentionDialog* showNeedsAttention(QWidget* context, ProviderContainer& container);

}  // namespace morvane
