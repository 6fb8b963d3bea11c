// The home pages: HomeScreen at "/" shows the home figures on a wide window and the phone
// home on a narrow one, choosing again whenever the window crosses 900 points;
// PhoneDashboard at "/dashboard" shows the figures two tiles to a row at any width. The
// figures are a greeting, the alerts, the figure tiles and the dashboard charts; their
// rules are HomeFiguresModel's and SalesTileModel's.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "app/state/async_value.h"
#include "app/state/container.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/home/home_figures_model.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class Card;
class FlowLayout;

class SalesTile : public QWidget {
  Q_OBJECT

 public:
  SalesTile(ProviderContainer& container, int width, QWidget* parent);
  const SalesTileModel& model() const { return model_; }
  void choose(SalesPeriod period);
  void showFigures(const Dashboard& dashboard);

 private:
  void redraw();

  ProviderContainer& container_;
  SalesTileModel model_;
  Dashboard dashboard_;
  QToolButton* period_ = nullptr;
  QLabel* amount_ = nullptr;
  QLabel* bills_ = nullptr;
};

class HomeFigures : public QWidget {
  Q_OBJECT

 public:
  HomeFigures(ProviderContainer& container, bool phonePage, QWidget* parent = nullptr);
  void refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A figure tile's parts, made once per key and updated in place.
  struct FigureCard {
    Card* card = nullptr;
    QLabel* label = nullptr;
    QLabel* value = nullptr;
    QLabel* detail = nullptr;
  };
  void showTiles();
  FigureCard makeCard(const std::string& key);
  void showState(const AsyncValue<Dashboard>& value);
  void layOut(std::vector<QWidget*> shown);

  ProviderContainer& container_;
  bool phonePage_;
  bool figures_ = true;
  QLabel* greeting_ = nullptr;
  QWidget* tiles_ = nullptr;
  FlowLayout* flow_ = nullptr;
  QPointer<SalesTile> sales_;
  std::map<std::string, FigureCard> cards_;
  QWidget* state_ = nullptr;  // the spinner or the error while the figures are not there
  bool stateIsError_ = false;
  std::vector<QWidget*> laidOut_;  // the flow's widgets, in order
  QWidget* charts_ = nullptr;
  int tileWidth_ = 0;
  RedrawWhenShown live_;
  std::vector<Subscription> watches_;
  Subscription productsWatch_, stockWatch_;
  bool watchingProducts_ = false, watchingStock_ = false;
};

class HomeScreen : public QWidget {
  Q_OBJECT

 public:
  explicit HomeScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void choose();

  ProviderContainer& container_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> view_;
  int shownWide_ = -1;
};

class PhoneDashboard : public QWidget {
  Q_OBJECT

 public:
  explicit PhoneDashboard(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  ProviderContainer& container_;
  QPointer<QWidget> view_;
};

}  // namespace morvane
