// Reading a FaceList's rows and tapping them, or one of their buttons, as the mouse would,
// and choosing from the menu a row opens, for the tests of the pages that list with it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "core/ui/views/face_list.h"

namespace morvane {

inline std::vector<std::string> faceKeys(const FaceList* list) {
  std::vector<std::string> keys;
  for (const RowFace& face : list->faces()->rows()) keys.push_back(face.key);
  return keys;
}

// The key of the first row; empty for an empty list.
inline std::string firstKey(const FaceList* list) {
  return list->faces()->rowCount() ? list->faces()->rows().front().key : std::string();
}

inline std::vector<std::string> faceTitles(const FaceList* list) {
  std::vector<std::string> titles;
  for (const RowFace& face : list->faces()->rows()) titles.push_back(face.title.toStdString());
  return titles;
}

// The face of key; fails the test when there is none.
inline const RowFace& faceOf(const FaceList* list, const std::string& key) {
  const QModelIndex at = list->faces()->indexOf(key);
  if (!at.isValid()) ADD_FAILURE() << "no row " << key;
  static const RowFace none;
  return at.isValid() ? list->faces()->face(at) : none;
}

// What a window receives for a double click: press, release, press, double click, release.
inline void doubleTap(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Rows are laid out once the event loop has run after they came.
inline bool laidOut(const FaceList* list, const QModelIndex& at) {
  return QTest::qWaitFor([&] { return list->visualRect(at).width() > 0; });
}

inline void tapRow(FaceList* list, const std::string& key) {
  const QModelIndex at = list->faces()->indexOf(key);
  ASSERT_TRUE(at.isValid()) << "no row " << key;
  ASSERT_TRUE(laidOut(list, at));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
}

inline void tapButton(FaceList* list, const std::string& key, const std::string& button) {
  const QModelIndex row = list->faces()->indexOf(key);
  ASSERT_TRUE(row.isValid()) << "no row " << key;
  ASSERT_TRUE(laidOut(list, row));
  const QRect at = list->buttonRect(row, button);
  ASSERT_FALSE(at.isEmpty()) << "no button " << button << " on row " << key;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

// Once the menu about to open shows, records its entries' names in offered and chooses
// the one named key as the keyboard would (closing the menu when there is none).
inline void chooseFromNextMenu(std::vector<std::string>* offered, const std::string& key) {
  QTimer::singleShot(0, [offered, key] {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* pick = nullptr;
    for (QAction* action : menu->actions()) {
      offered->push_back(action->objectName().toStdString());
      if (action->objectName().toStdString() == key) pick = action;
    }
    if (!pick) {
      menu->close();
      return;
    }
    menu->setActiveAction(pick);
    QTest::keyClick(menu, Qt::Key_Return);
  });
}

}  // namespace morvane
