// The stand-in for the toolkit's own localization: Qt ships no Hindi, Marathi, Gujarati
// or Bengali texts for its dialog buttons and text-field menus, so this translator
// answers them from the text scope's current table. Only the texts it knows are
// answered, and nothing in English; for every other text Qt keeps its own.
#pragma once

#include <QTranslator>

namespace morvane {

class TextScope;

class TableTranslator : public QTranslator {
  Q_OBJECT

 public:
  // Answers from the scope's table as it is at each call; the scope is the parent.
  explicit TableTranslator(TextScope& scope);

  QString translate(const char* context, const char* sourceText,
                    const char* disambiguation = nullptr, int n = -1) const override;
  bool isEmpty() const override { return false; }

 private:
  const TextScope& scope_;
};

}  // namespace morvane
