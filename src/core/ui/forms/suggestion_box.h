// SuggestionBox: a text box with a list of suggestions under it, for entries that are
// looked up as they are typed (the bill page's product cells and party box). The owner
// says what to suggest for a text; the list follows every edit while the box has the
// focus, holds plain entries and marker entries (actions such as "Add product"), and
// never takes the focus from the box, so typing goes on while it shows. Up and Down move
// through it (the first Down passes the markers before the first plain entry), Enter or
// a click picks, Escape closes it; Enter with nothing highlighted is the owner's
// (submitted). The list is one window shared by every suggestion box of a
// window, shown for the box that shows it last; its entries are made once and shown again in
// place as the text changes or another box shows it, so a keystroke costs no new widgets.
#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace morvane {

class SuggestionList;

struct Suggestion {
  QString key;  // the entry's object name
  QString title;
  QString detail;  // a smaller line under the title, none when empty
  QIcon icon;      // markers carry one
  // Makes what shows at the end of the entry, as a child of the entry's parent.
  std::function<QWidget*(QWidget* parent)> trailing;
  bool marker = false;  // an action ("Add product") rather than a thing to pick
};

class SuggestionBox : public QLineEdit {
  Q_OBJECT

 public:
  using Suggest = std::function<std::vector<Suggestion>(const QString& text)>;

  explicit SuggestionBox(QWidget* parent = nullptr);
  ~SuggestionBox() override;

  void setSuggest(Suggest suggest) { suggest_ = std::move(suggest); }
  // The largest the list may grow; it is never wider than that nor narrower than the box.
  void setMaxListSize(QSize size) { maxList_ = size; }

  // Shows the list for the text as it stands (hides it when nothing is suggested).
  void showList();
  void hideList();
  // Whether the list shows, for this box.
  bool listShown() const;
  // The list of the box's window, for tests: its entries are its children with their keys
  // as object names.
  QWidget* list();
  // The entry keys shown now, in order.
  QStringList shownKeys() const;
  // Picks the entry at index of the list shown now.
  void pick(int index);

 signals:
  // index into the suggestions of the text the list was made for.
  void picked(int index);
  // Enter while no entry is highlighted.
  void submitted();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class SuggestionList;
  // The list of the window the box is in now, made when the window has none.
  SuggestionList& windowList();
  void highlight(int index);

  Suggest suggest_;
  QSize maxList_{520, 360};
  QPointer<SuggestionList> list_;
};

}  // namespace morvane
