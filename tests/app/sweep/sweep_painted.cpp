// A paint device of its own records every run of text drawn on it with where it lies and
// what clipped it, in the device's coordinates; nothing else is drawn. Runs a painter
// draws one after the other on one baseline (a text in two fonts, its "…" from a third)
// are read as one text. A delegate paints each cell as its view would; a widget is
// rendered without its children, which the sweep judges as widgets of their own.
#include "app/sweep/sweep_painted.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextDocumentFragment>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "app/sweep/sweep_catalogue.h"
#include "app/sweep/sweep_fit.h"
#include "support/qt/hover_text.h"

namespace morvane {
namespace {

constexpr QChar kEllipsis(0x2026);

// One text as it was painted, in device coordinates.
struct PaintedText {
  QString text;
  QRectF extent;
  std::optional<QRectF> clip;
};

class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QString text = item.text();
    if (text.trimmed().isEmpty()) return;
    const QTransform toDevice = painter()->deviceTransform();
    const QRectF logical(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
    PaintedText painted{text, toDevice.mapRect(logical), std::nullopt};
    if (painter()->hasClipping()) painted.clip = toDevice.mapRect(painter()->clipBoundingRect());
    // The run goes on the one before it when it follows it on the same baseline, unless
    // that one ended cut: what follows a "…" (a mark in its own colour) is a text of its own.
    if (!texts.empty() && !texts.back().text.trimmed().endsWith(QChar(0x2026))) {
      PaintedText& last = texts.back();
      const bool sameLine = std::fabs(last.extent.bottom() - painted.extent.bottom()) < 2.5 ||
                            std::fabs(last.extent.top() - painted.extent.top()) < 2.5;
      if (sameLine && std::fabs(last.extent.right() - painted.extent.left()) < 3 &&
          last.clip == painted.clip) {
        last.text += text;
        last.extent = last.extent.united(painted.extent);
        return;
      }
    }
    texts.push_back(std::move(painted));
  }

  std::vector<PaintedText> texts;
};

class TextRecorder : public QPaintDevice {
 public:
  // The device has the given size and the resolution of a widget, so that fonts measure
  // on it as they do on the widget.
  explicit TextRecorder(const QWidget& like, QSize size) : like_(like), size_(size) {}

  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<PaintedText>& texts() { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric which) const override {
    switch (which) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / (10 * like_.physicalDpiX());
      case PdmHeightMM:
        return size_.height() * 254 / (10 * like_.physicalDpiY());
      case PdmNumColors:
        return like_.colorCount();
      case PdmDepth:
        return like_.depth();
      case PdmDpiX:
        return like_.logicalDpiX();
      case PdmDpiY:
        return like_.logicalDpiY();
      case PdmPhysicalDpiX:
        return like_.physicalDpiX();
      case PdmPhysicalDpiY:
        return like_.physicalDpiY();
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        break;
    }
    return 0;
  }

 private:
  const QWidget& like_;
  QSize size_;
  mutable RecordingEngine engine_;
};

QString plainTip(const QString& tip) {
  const QString plain =
      Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
  return plain.simplified();
}

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string px(double v) { return std::to_string(int(std::lround(v))); }

// How far the text reaches past the box on either side, 0 when it lies within.
double beyond(const QRectF& text, const QRectF& box) {
  return std::max(box.left() - text.left(), text.right() - box.right());
}

// Judges one painted text within its box; hover tells what a person reads on resting the
// pointer on the text.
void judgeText(const PaintedText& painted, const QRectF& box, const std::string& name,
               const std::string& where, const std::function<QString(QPoint)>& hover,
               std::vector<SweepFinding>& findings) {
  const QString shown = painted.text.trimmed();
  const bool figure = isFigure(shown);
  const char* check = figure ? "cut figure" : "cut text";
  const double out = beyond(painted.extent, box);
  if (out > 1) {
    findings.push_back(
        {check, name, "painted " + quoted(shown) + " reaches " + px(out) + " px past " + where});
    return;
  }
  if (painted.clip) {
    const double clipped = beyond(painted.extent, *painted.clip);
    if (clipped > 1) {
      findings.push_back(
          {check, name,
           "painted " + quoted(shown) + " is clipped by " + px(clipped) + " px " + where});
      return;
    }
  }
  if (!shown.endsWith(kEllipsis)) return;
  if (SweepCatalogue::shared().endsAsWritten(shown.toStdString())) return;
  const QString head = shown.chopped(1).simplified();
  if (head.isEmpty()) return;
  const QString whole = hover(painted.extent.center().toPoint());
  if (whole.size() > head.size() && whole.contains(head)) return;
  findings.push_back({"cut text", name,
                      "painted " + quoted(shown) + " " + where +
                          " ends in \"…\" without its whole text a hover away"});
}

// An item view's own option for a cell, which Qt keeps to the view and its subclasses.
struct CellOption : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};
constexpr void (QAbstractItemView::*kCellOption)(QStyleOptionViewItem*) const =
    &CellOption::initViewItemOption;

// Whether the view's rows are drawn by a delegate of the program's own.
bool ownDelegate(QAbstractItemView& view) {
  QAbstractItemDelegate* delegate = view.itemDelegate();
  if (!delegate) return false;
  return typeid(*delegate) != typeid(QStyledItemDelegate) &&
         typeid(*delegate) != typeid(QItemDelegate);
}

// Widgets whose texts the sweep reads from the widget itself (sweep_checks, sweep_fit).
bool readAsWidget(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget);
}

// A widget of the program's own kind, which may paint in its own paint event.
bool ownKind(const QWidget* widget) {
  const char* kind = widget->metaObject()->className();
  return !(kind[0] == 'Q' && kind[1] != ':');
}

}  // namespace

std::vector<SweepFinding> checkPaintedCells(QAbstractItemView& view) {
  std::vector<SweepFinding> findings;
  QAbstractItemModel* model = view.model();
  QWidget* viewport = view.viewport();
  if (!model || !viewport) return findings;
  const QRect shown = viewport->rect();
  const QModelIndex root = view.rootIndex();
  const int rows = model->rowCount(root);
  int first = 0;
  if (const QModelIndex top = view.indexAt(shown.topLeft()); top.isValid()) first = top.row();
  const std::string name = sweepName(&view);
  QPointer<QAbstractItemView> alive(&view);
  for (int row = first; row < rows && alive; ++row) {
    if (view.visualRect(model->index(row, 0, root)).top() > shown.bottom()) break;
    for (int column = 0; column < model->columnCount(root); ++column) {
      const QModelIndex index = model->index(row, column, root);
      const QRect cell = view.visualRect(index);
      if (cell.isEmpty() || !shown.intersects(cell)) continue;
      QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
      if (!delegate) continue;
      QStyleOptionViewItem option;
      (view.*kCellOption)(&option);
      option.rect = cell;
      TextRecorder recorder(*viewport, viewport->size());
      {
        QPainter painter(&recorder);
        painter.setFont(option.font);
        delegate->paint(&painter, option, index);
      }
      const std::string where = "in its cell (row " + std::to_string(row + 1) + ", column " +
                                std::to_string(column + 1) + ")";
      const QString tip = plainTip(index.data(Qt::ToolTipRole).toString());
      const auto hover = [&](QPoint at) {
        if (!tip.isEmpty()) return tip;
        return alive ? plainTip(hoverTextAt(*viewport, at)) : QString();
      };
      // Only the part of the cell the view shows is judged against its edge.
      for (const PaintedText& painted : recorder.texts())
        judgeText(painted, QRectF(cell), name, where, hover, findings);
    }
  }
  return findings;
}

std::vector<SweepFinding> checkPaintedTexts(QWidget& window) {
  std::vector<SweepFinding> findings;
  std::vector<QPointer<QWidget>> all;
  for (QWidget* widget : window.findChildren<QWidget*>()) all.emplace_back(widget);
  for (const QPointer<QWidget>& alive : all) {
    QWidget* widget = alive.data();
    if (!widget || !widget->isVisibleTo(&window) || widget->isWindow()) continue;
    if (isPartOfAnotherControl(widget, &window)) continue;
    const QRect visible = visibleInWindow(widget, &window);
    if (visible.isEmpty()) continue;
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      if (ownDelegate(*view))
        for (SweepFinding& f : checkPaintedCells(*view)) findings.push_back(std::move(f));
      continue;
    }
    if (readAsWidget(widget) || !ownKind(widget)) continue;
    if (visible.size() != widget->size()) continue;  // judged where it shows whole
    TextRecorder recorder(*widget, widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    if (recorder.texts().empty()) continue;
    const std::string name = sweepName(widget);
    const auto hover = [alive](QPoint at) {
      return alive ? plainTip(hoverTextAt(*alive, at)) : QString();
    };
    const std::vector<PaintedText> texts = recorder.texts();
    for (const PaintedText& painted : texts)
      judgeText(painted, QRectF(widget->rect()), name, "within its widget", hover, findings);
  }
  return findings;
}

}  // namespace morvane
