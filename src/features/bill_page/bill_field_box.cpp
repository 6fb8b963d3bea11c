/*
 * Builds the one control that suits a custom field's type and keeps it in step with the bill's
 * text for the slot. Typing writes straight into the bill's fields map without a callback, while
 * dates, clears and dropdown choices go through store(), which also tells the owner. store() does
 * not redraw the control itself, so a new date shows on its button at the next refresh(). The
 * constructor and refresh() switch on the same type and refresh() casts the control by it, so a
 * box must keep the type it was built with.
 */
#include "features/bill_page/bill_field_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>

#include "core/time/business_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/bill_field_input.h"
#include "features/bill_page/in_place.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Refuses any edit after which the whole text no longer reads as the type.
class PatternValidator : public QValidator {
 public:
  PatternValidator(BillFieldType type, QObject* parent) : QValidator(parent), type_(type) {}
  // Invalid makes the line edit drop the keystroke and keep its former text, so every half-typed
  // stage has to pass: "12." stands on the way to "12.5". In an amount box "12.345" is refused,
  // while a number box takes it.
  State validate(QString& input, int&) const override {
    return BillFieldInput::accepts(type_, input.toStdString()) ? Acceptable : Invalid;
  }

 private:
  BillFieldType type_;
};

constexpr QSize kSuggestionList{360, 280};

}  // namespace

BillFieldBox::BillFieldBox(BillDraftPtr bill, std::string slot, BillField field,
                           std::function<std::vector<std::string>()> past,
                           std::function<void()> stored, QWidget* parent)
    : QWidget(parent),
      bill_(std::move(bill)),
      slot_(std::move(slot)),
      field_(field),
      stored_(std::move(stored)) {
  const auto& t = TextScope::of(this);
  const QString key = QStringLiteral("bp-field-") + q(slot_);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  // Indexing the map adds an empty entry for a slot the bill did not have, so merely building the
  // box can add a key. An empty text therefore has to mean the same as no entry.
  const std::string value = bill_->fields[slot_];

  switch (field.type) {
    case BillFieldType::text: {
      auto* box = new SuggestionBox(this);
      box->setObjectName(key);
      box->setMaxLength(BillFieldInput::kMaxTextLength);
      box->setText(q(value));
      box->setMaxListSize(kSuggestionList);
      // Shared by the two handlers below, which both outlive the constructor: the suggester fills
      // it, and the pick handler looks its index up in the list that was offered last.
      auto values = std::make_shared<std::vector<std::string>>();
      // past() is called for each list rather than once up front, so values that finish loading
      // after the box was built are still suggested.
      box->setSuggest([past, values](const QString& text) {
        *values = BillFieldInput::suggestions(past(), text.toStdString());
        std::vector<Suggestion> entries;
        for (std::size_t i = 0; i < values->size(); ++i) {
          Suggestion entry;
          entry.key = QStringLiteral("bp-field-past-%1").arg(i);
          entry.title = q((*values)[i]);
          entries.push_back(std::move(entry));
        }
        return entries;
      });
      // textEdited comes from the person's own edits and not from setText(), so showing a value in
      // refresh() does not write back to the bill.
      connect(box, &QLineEdit::textEdited, this,
              [this](const QString& text) { bill_->fields[slot_] = text.toStdString(); });
      connect(box, &SuggestionBox::picked, this, [this, box, values](int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= values->size()) return;
        box->setText(q((*values)[static_cast<std::size_t>(index)]));
        // setText() raises no textEdited, so the pick has to be stored here. Reading it back from
        // the box stores the text as cut to the box's maximum length, so bill and box agree.
        bill_->fields[slot_] = box->text().toStdString();
        box->hideList();
      });
      line->addWidget(box, 1);
      control_ = box;
      break;
    }
    case BillFieldType::number:
    case BillFieldType::amount: {
      if (field.type == BillFieldType::amount)
        line->addWidget(new QLabel(QStringLiteral("₹ "), this));
      auto* box = new QLineEdit(q(value), this);
      box->setObjectName(key);
      box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      box->setValidator(new PatternValidator(field.type, box));
      connect(box, &QLineEdit::textEdited, this,
              [this](const QString& text) { bill_->fields[slot_] = text.toStdString(); });
      line->addWidget(box, 1);
      control_ = box;
      break;
    }
    case BillFieldType::date: {
      auto* button = new QPushButton(q(BillFieldInput::dateText(value)), this);
      button->setObjectName(key);
      button->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this] {
        const auto current = QDate::fromString(q(bill_->fields[slot_]), Qt::ISODate);
        // An empty or unreadable stored text gives an invalid QDate, and the picker then opens on
        // the business's today.
        const auto start =
            current.isValid() ? current : QDate::fromString(q(BusinessDate::today()), Qt::ISODate);
        showDatePicker(this, QDate(2000, 1, 1), QDate(2100, 1, 1), start,
                       [this](std::optional<QDate> day) {
                         // The bill keeps dates as ten-character ISO text such as "2024-03-05",
                         // the form the click handler parses again. Without a picked day the
                         // stored value stays as it was.
                         if (day) store(day->toString(Qt::ISODate).left(10).toStdString());
                       });
      });
      line->addWidget(button, 1);
      auto* clear = new QToolButton(this);
      clear->setObjectName(key + QStringLiteral("-clear"));
      clear->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
      clear->setToolTip(q(t.clear()));
      clear->setVisible(!value.empty());
      connect(clear, &QToolButton::clicked, this, [this] { store({}); });
      line->addWidget(clear);
      control_ = button;
      clear_ = clear;
      break;
    }
    case BillFieldType::choice: {
      auto* box = new QComboBox(this);
      box->setObjectName(key);
      const auto choices = BillFieldInput::choices(field, value);
      // Each item carries its real value as data beside the shown text. The choice is stored from
      // that data, so the dash shown for no value is stored as an empty text.
      for (const auto& entry : choices.values) {
        box->addItem(entry.empty() ? QStringLiteral("—") : q(entry), q(entry));
      }
      box->setCurrentIndex(static_cast<int>(choices.selected));
      // activated is raised by the person's choice only, so setting the index from code neither
      // stores anything nor calls the owner back.
      connect(box, &QComboBox::activated, this,
              [this, box](int index) { store(box->itemData(index).toString().toStdString()); });
      line->addWidget(box, 1);
      control_ = box;
      quietNone();
      break;
    }
  }
}

// The first choice, none, reads as a hint in the look's placeholder colour (the
// application's, which no style sheet has changed). The colour is the item's data, so it
// is set again when the look changes.
void BillFieldBox::quietNone() {
  auto* box = field_.type == BillFieldType::choice ? static_cast<QComboBox*>(control_) : nullptr;
  // A style or palette event can arrive before the constructor has set control_, so a null control
  // has to be allowed for here.
  if (!box || box->count() == 0) return;
  const QColor hint = QApplication::palette().color(QPalette::PlaceholderText);
  // The colour is written only when it differs, so repeated look changes do not keep altering the
  // item.
  if (box->itemData(0, Qt::ForegroundRole) != hint) box->setItemData(0, hint, Qt::ForegroundRole);
}

void BillFieldBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) quietNone();
}

void BillFieldBox::refresh() {
  const std::string& value = bill_->fields[slot_];
  switch (field_.type) {
    case BillFieldType::text:
    case BillFieldType::number:
    case BillFieldType::amount:
      showText(static_cast<QLineEdit*>(control_), q(value));
      break;
    case BillFieldType::date:
      showText(static_cast<QPushButton*>(control_), q(BillFieldInput::dateText(value)));
      clear_->setVisible(!value.empty());
      break;
    case BillFieldType::choice: {
      // The entries are worked out again from the current options. With options A and B and a
      // stored C, the list reads dash, A, B, C with index 3 selected, so a withdrawn option is not
      // lost from the bill.
      const auto choices = BillFieldInput::choices(field_, value);
      std::vector<Choice> entries;
      for (const auto& entry : choices.values)
        entries.push_back({entry.empty() ? QStringLiteral("—") : q(entry), q(entry)});
      auto* box = static_cast<QComboBox*>(control_);
      showChoices(box, entries, static_cast<int>(choices.selected));
      // The entries passed above carry only a text and a value, so the hint colour has to be
      // applied again after they are shown.
      quietNone();
      break;
    }
  }
}

void BillFieldBox::setField(BillField field) {
  // The definition is replaced before refresh(), which reads the type and the options from field_.
  // The control, its handlers and any validator stay as the constructor made them.
  field_ = std::move(field);
  refresh();
}

void BillFieldBox::store(std::string value) {
  // The text is in the bill before the callback runs, so the owner already reads the new value
  // there. An empty value clears the field.
  bill_->fields[slot_] = std::move(value);
  if (stored_) stored_();
}

}  // namespace morvane
