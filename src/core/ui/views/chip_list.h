// A wrapping row of tappable chips (serial numbers and other short texts) as a Qt list: a
// model over the texts and a view that paints each chip, so hundreds of chips hold no
// widget each and a list that comes back the same repaints nothing. A tap, or Enter on
// the current chip, reports its text.
#pragma once

#include <QListView>

#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"

namespace morvane {

class ChipTexts : public KeyedRows<std::string> {
 public:
  explicit ChipTexts(QObject* parent = nullptr);

  void setTexts(std::vector<std::string> texts);
  // The row of text, or an invalid index.
  QModelIndex indexOf(const std::string& text) const;
  QVariant data(const QModelIndex& index, int role) const override;
};

class ChipList : public QListView {
  Q_OBJECT

 public:
  explicit ChipList(QWidget* parent = nullptr);

  ChipTexts* texts() const { return texts_; }
  void setTexts(std::vector<std::string> texts) { texts_->setTexts(std::move(texts)); }

 signals:
  void chosen(const std::string& text);

 private:
  ChipTexts* texts_;
};

}  // namespace morvane
