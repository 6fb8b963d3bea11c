// The lines of a party's statement as a Qt list: a model over the page model's lines,
// newest first, and a view that paints each line (title over date, amount over balance)
// with no widget per line and is as tall as its lines, since the page itself scrolls.
// Lines that come back with the same sources in the same order are updated in place, so
// a change elsewhere in the shop repaints nothing; a tap or Enter on a line opens its
// bill or payment.
#pragma once

#include <QListView>

#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"
#include "features/parties/party_page_model.h"

namespace morvane {

class StatementLines : public KeyedRows<StatementView> {
 public:
  explicit StatementLines(QObject* parent = nullptr);

  void setLines(std::vector<StatementView> lines);
  QVariant data(const QModelIndex& index, int role) const override;
};

class StatementList : public QListView {
  Q_OBJECT

 public:
  explicit StatementList(QWidget* parent = nullptr);

  StatementLines* lines() const { return lines_; }
  void setLines(std::vector<StatementView> lines);
  // The height of one line in the view's font.
  int lineHeight() const;

 signals:
  void opened(const std::string& route);

 private:
  StatementLines* lines_;
};

}  // namespace morvane
