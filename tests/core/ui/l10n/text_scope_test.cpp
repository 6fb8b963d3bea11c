// The text scope on real widgets: a change of language re-labels our own labels and
// Qt's dialog buttons and text-field menu, while exports still get the English table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/system_language.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

QStringList menuTexts(QLineEdit& edit) {
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
  }
  return texts;
}

TEST(TextScope, ChangingTheLanguageRelabelsLabelsAndQtButtons) {
  QWidget root;
  auto* scope = new TextScope(&root, "en");
  auto* label = new QLabel(&root);
  relabelOnLanguageChange(label, [label](const AppLocalizations& texts) {
    label->setText(QString::fromStdString(texts.saveAs()));
  });
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes, &root);
  root.show();
  EXPECT_EQ(label->text(), "Save as…");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Cancel");
  // English is Qt's own, mnemonic included.
  EXPECT_EQ(buttons->button(QDialogButtonBox::Yes)->text(), "&Yes");

  int changes = 0;
  QObject::connect(scope, &TextScope::languageChanged, [&] { ++changes; });
  scope->setLanguage("hi");
  QApplication::processEvents();

  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scope->languageCode(), "hi");
  EXPECT_EQ(label->text(), "इस नाम से सेव करें…");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "रद्द करें");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "ठीक है");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Yes)->text(), "हाँ");
  // Files for export ask for English whatever the screens show.
  EXPECT_EQ(lookupAppLocalizations("en").cancel(), "Cancel");
  EXPECT_EQ(TextScope::of(label).cancel(), "रद्द करें");

  scope->setLanguage("bn");
  QApplication::processEvents();
  EXPECT_EQ(label->text(), "এভাবে সেভ করুন…");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "বাতিল করুন");
}

TEST(TextScope, AnswersTheTextFieldMenuFromTheTable) {
  QWidget root;
  TextScope* scope = new TextScope(&root, "mr");
  auto* edit = new QLineEdit(&root);
  const QStringList marathi = menuTexts(*edit);
  EXPECT_TRUE(marathi.contains("पूर्ववत करा")) << marathi.join('|').toStdString();
  EXPECT_TRUE(marathi.contains("पेस्ट करा"));
  EXPECT_TRUE(marathi.contains("सर्व निवडा"));
  EXPECT_TRUE(marathi.contains("हटवा"));
  scope->setLanguage("gu");
  EXPECT_TRUE(menuTexts(*edit).contains("કૉપી કરો"));
}

TEST(TextScope, ALanguageOutsideTheFiveShowsEnglish) {
  QWidget root;
  TextScope scope(&root, "fr_FR");
  EXPECT_EQ(scope.languageCode(), "en");
  scope.setLanguage("ta");
  EXPECT_EQ(scope.texts().close(), "Close");
  EXPECT_EQ(systemLanguageCode(QLocale("fr_FR")), "en");
  EXPECT_EQ(systemLanguageCode(QLocale("hi_IN")), "hi");
}

TEST(TextScope, AWidgetOutsideAnyScopeHasNoTableButTheErrorBoxGetsEnglish) {
  QWidget lonely;
  EXPECT_THROW(TextScope::of(&lonely), MissingTextScope);
  EXPECT_EQ(TextScope::ofOrEnglish(&lonely).somethingWrong(),
            "Something went wrong. Please try again.");
  QWidget root;
  new TextScope(&root, "gu");
  QWidget child(&root);
  EXPECT_EQ(TextScope::ofOrEnglish(&child).localeCode(), "gu");
}

// A dialog parented above the frame's root, or a part taken out of its page before it is
// deleted, still reads the application's language instead of throwing out of a slot.
TEST(TextScope, AWidgetOutsideTheTreeReadsTheNewestScopeAlive) {
  QWidget lonely;
  {
    QWidget root;
    new TextScope(&root, "hi");
    EXPECT_EQ(TextScope::of(&lonely).localeCode(), "hi");
    QWidget newer;
    new TextScope(&newer, "gu");
    EXPECT_EQ(TextScope::of(&lonely).localeCode(), "gu");
  }
  EXPECT_THROW(TextScope::of(&lonely), MissingTextScope);
}

TEST(TextScope, QtKeepsItsOwnTextsOnceTheScopeIsGone) {
  {
    QWidget root;
    new TextScope(&root, "hi");
  }
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

}  // namespace
}  // namespace morvane
