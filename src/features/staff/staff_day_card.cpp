// A chip shows the stored mark, not the click: a click puts the chip back as it was and
// asks for the mark, and the day's list sets the chips once the mark is in.
#include "features/staff/staff_day_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/views/flow_layout.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/staff/staff_day_model.h"
#include "features/staff/staff_labels.h"
#include "features/staff/staff_page_parts.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

StaffDayCard::StaffDayCard(const AppLocalizations& texts, std::function<void()> open, Mark mark,
                           QWidget* parent)
    : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);

  auto* tile = new LaidOutButton(this);
  tile->setObjectName(QStringLiteral("staff-tile"));
  tile->setFlat(true);
  tile->setMinimumHeight(56);
  auto* line = new QHBoxLayout(tile);
  initial_ = new QLabel(tile);
  initial_->setObjectName(QStringLiteral("staff-initial"));
  initial_->setAlignment(Qt::AlignCenter);
  initial_->setFixedSize(40, 40);
  line->addWidget(initial_);
  auto* words = new QVBoxLayout();
  name_ = new QLabel(tile);
  words->addWidget(name_);
  subtitle_ = new QLabel(tile);
  subtitle_->setObjectName(QStringLiteral("staff-subtitle"));
  subtitle_->setProperty("textStyle", QStringLiteral("bodySmall"));
  subtitle_->hide();
  words->addWidget(subtitle_);
  line->addLayout(words, 1);
  line->addWidget(new QLabel(QStringLiteral("›"), tile));
  connect(tile, &QPushButton::clicked, this, [open = std::move(open)] {
    if (open) open();
  });
  column->addWidget(tile);

  auto* chips = new QWidget(this);
  auto* flow = new FlowLayout(chips, 8, 8);
  const auto marked = std::make_shared<Mark>(std::move(mark));
  for (const char* code : kAttendanceCodes) {
    const std::string status = code;
    auto* chip = new QPushButton(q(statusLabel(texts, status)), chips);
    chip->setObjectName(QStringLiteral("staff-chip-") + QLatin1String(code));
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    connect(chip, &QPushButton::clicked, this, [this, chip, status, marked] {
      chip->setChecked(selected_ == status);
      if (*marked) (*marked)(status);
    });
    chips_.emplace_back(status, chip);
    flow->addWidget(chip);
  }
  column->addWidget(chips);
}

void StaffDayCard::setRow(const StaffDayRow& row, const std::string& subtitle) {
  setObjectName(q("staff-card-" + row.staff.id));
  const QString initial = q(StaffDayModel::initial(row.staff.name));
  if (initial_->text() != initial) initial_->setText(initial);
  if (name_->text() != q(row.staff.name)) name_->setText(q(row.staff.name));
  if (subtitle_->text() != q(subtitle)) subtitle_->setText(q(subtitle));
  subtitle_->setVisible(!subtitle.empty());

  const auto status =
      row.attendance ? std::optional<std::string>(row.attendance->status) : std::nullopt;
  // White or dark on a status colour; the page's text colour on the grey of a day not
  // marked, named by role so that it follows a change of look.
  const QColor fill = statusColor(palette(), status);
  const QString css = QStringLiteral("background-color: %1; color: %2; border-radius: 20px;")
                          .arg(status ? cssColor(fill) : QStringLiteral("palette(midlight)"),
                               status ? cssColor(textOn(fill)) : QStringLiteral("palette(text)"));
  if (css != initialCss_) {
    initial_->setStyleSheet(css);
    initialCss_ = css;
  }

  const auto selected = StaffDayModel::selectedStatus(row);
  if (chipsDrawn_ && selected == selected_) return;
  chipsDrawn_ = true;
  selected_ = selected;
  // The chosen chip takes the look's chosen colours; a pale tint of its status colour
  // would lie too close to the other chips' fill to tell it from them.
  for (const auto& [code, chip] : chips_) chip->setChecked(selected == code);
}

QPushButton* StaffDayCard::chip(const std::string& status) const {
  for (const auto& [code, chip] : chips_)
    if (code == status) return chip;
  return nullptr;
}

}  // namespace morvane
