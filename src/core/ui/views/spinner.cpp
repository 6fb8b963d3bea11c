// A 270-degree arc turned by 30 degrees every 50 ms.
#include "core/ui/views/spinner.h"

#include <QPainter>
#include <QTimer>

namespace morvane {

Spinner::Spinner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  setObjectName("spinner");
  setFixedSize(sizeHint());
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Twelve steps make a full turn, so one takes 600 ms; the modulo brings 330 + 30 back to 0.
    angle_ = (angle_ + 30) % 360;
    update();
  });
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
  // drawArc counts in sixteenths of a degree and anticlockwise, so the minus makes the arc turn
  // clockwise: angle 30 starts it at -480, and it spans 4320.
  painter.drawArc(box, -angle_ * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent*) { timer_->start(); }

void Spinner::hideEvent(QHideEvent*) { timer_->stop(); }

}  // namespace morvane
