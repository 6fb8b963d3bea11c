// The index is built on the background runner the first time something reads it and kept
// for the run; the chips and the dialog's rows are drawn again in place when it arrives.
// Texts are cut by characters, never inside one.
#include "features/items/hsn_suggestions.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "app/background/background_runner.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/spinner.h"
#include "data/import/sheet/utf8_text.h"
#include "domain/hsn/gzip_text.h"
#include "domain/units/unicode_text.h"
#include "features/items/hsn_search_rows.h"

// The resource initialiser lives in this static library; without an explicit call the
// linker may drop it from a program that never names it.
static void initHsnResource() { Q_INIT_RESOURCE(morvane_hsn); }

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Counts characters, not bytes: "é" is two bytes in UTF-8 but counts as one.
std::size_t length(const std::string& text) { return text::decodeUtf8(text).size(); }

// Decodes first, so the cut falls between characters; a text shorter than n comes back whole.
std::string firstChars(const std::string& text, std::size_t n) {
  const auto chars = text::decodeUtf8(text);
  return text::encodeUtf8(std::u32string_view(chars).substr(0, n));
}

// Turns a search match into what a chip or row shows. A match that is both the shop's and usual is
// marked as the shop's, as that is tested first.
HsnChoice choiceOf(const AppLocalizations& texts, const HsnMatch& match, bool cut) {
  HsnChoice out;
  out.code = match.code.hsnSac;
  out.from = match.fromShop ? HsnSource::shop
             : match.usual  ? HsnSource::usual
                            : HsnSource::official;
  out.source = out.from == HsnSource::shop    ? texts.hsnFromShop()
               : out.from == HsnSource::usual ? texts.hsnUsual()
                                              : texts.hsnOfficial();
  const std::string t = HsnSuggestionsModel::matchText(match.code);
  // The limit is 32 but the cut is at 30, so a text just over the limit loses more than the one
  // character the ellipsis takes: 33 characters become 30 and "…", while 32 stay whole. The
  // tooltip keeps the full text either way.
  const std::string shown = cut && length(t) > 32 ? firstChars(t, 30) + "…" : t;
  out.label = spaced(match.code) + " · " + shown;
  out.tooltip = t + "\n" + out.source;
  return out;
}

QIcon sourceIcon(const QWidget* widget, HsnSource from) {
  switch (from) {
    case HsnSource::shop:
      return widget->style()->standardIcon(QStyle::SP_DriveHDIcon);
    case HsnSource::usual:
      return widget->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case HsnSource::official:
      break;
  }
  return widget->style()->standardIcon(QStyle::SP_FileDialogContentsView);
}

}  // namespace

// Null while the index is loading and after a failed load. The pointer is borrowed from the shared
// one the provider holds, so callers use it within one redraw and do not store it.
const HsnIndex* loadedHsnIndex(ProviderContainer& container) {
  const auto value = container.read(hsnIndexProvider);
  const auto* index = value.valueOrNull();
  return index ? index->get() : nullptr;
}

// Pairs each product name with its code, leaving out products without one. It watches the product
// list, so it is worked out again when that changes, and is empty until the list has loaded.
const Provider<ShopCodes> shopHsnProvider("shopHsnProvider", [](Ref& ref) {
  const auto list = ref.watch(itemsProvider(std::string()));
  ShopCodes out;
  const auto* items = list.valueOrNull();
  if (!items) return out;
  // Maps a name to its position in out. Of two products with the same name the later code wins, at
  // the earlier one's place: Tea with A, Rice with B, Tea with C gives Tea with C, then Rice with
  // B.
  std::map<std::string, std::size_t> at;
  for (const auto& stock : *items) {
    const auto& code = stock.item.hsnSac;
    if (!code || code->empty()) continue;
    const auto [it, fresh] = at.emplace(stock.item.name, out.size());
    if (fresh) {
      out.emplace_back(stock.item.name, *code);
    } else {
      out[it->second].second = *code;
    }
  }
  return out;
});

const Provider<std::string> hsnAssetPathProvider("hsnAssetPathProvider", [](Ref&) {
  return std::string(":/morvane/assets/hsn/hsn_sac.tsv.gz");
});

// The text is checked before it is parsed, so a damaged list ends in an AssetReadError and not in
// rows with broken characters.
HsnIndex hsnIndexFromGzip(std::string_view bytes) {
  const std::string text = readGzipBytes(bytes);
  if (!sheet::isValidUtf8(text)) throw AssetReadError("the HSN/SAC list is not UTF-8");
  return HsnIndex::fromTsv(text);
}

const FutureProvider<std::shared_ptr<const HsnIndex>> hsnIndexProvider(
    "hsnIndexProvider", [](Ref& ref, AsyncSink<std::shared_ptr<const HsnIndex>> result) {
      // The default path starts with ":/", a Qt resource, which can be opened only after its
      // initialiser has run.
      initHsnResource();
      // Read before the job starts and copied into it, so the background code does not touch ref.
      const std::string path = ref.read(hsnAssetPathProvider);
      ref.read(backgroundRunnerProvider)
          ->runInBackground(
              [path]() -> std::shared_ptr<const HsnIndex> {
                // Opened, unpacked and parsed within the job. The bytes stay alive until
                // hsnIndexFromGzip returns, which the view passed to it relies on.
                QFile file(q(path));
                if (!file.open(QIODevice::ReadOnly))
                  throw AssetReadError("cannot read the HSN/SAC list: " + path);
                const QByteArray bytes = file.readAll();
                return std::make_shared<const HsnIndex>(hsnIndexFromGzip(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
              },
              [result](BackgroundResult<std::shared_ptr<const HsnIndex>>& done) {
                // An exception thrown in the job, such as an unreadable file, comes out of value()
                // and is passed on as the provider's error.
                try {
                  result.data(done.value());
                } catch (...) {
                  result.error(std::current_exception());
                }
              });
    });

// A description under 25 characters says little alone, so the keywords follow it: "Tea" with the
// keywords "green, black" gives "Tea: green, black". A longer one stands by itself.
std::string HsnSuggestionsModel::matchText(const HsnCode& code) {
  if (!code.keywords.empty() && length(code.description) < 25)
    return code.description + ": " + code.keywords;
  return code.description;
}

// The shop's codes are taken by value because the product being edited is removed from them, so
// that its own saved code does not come back as the shop's suggestion.
std::vector<HsnChoice> HsnSuggestionsModel::chips(const AppLocalizations& texts,
                                                  const HsnIndex& index, const std::string& name,
                                                  bool service, ShopCodes shop,
                                                  const std::optional<std::string>& ownName) {
  // Spaces around the name do not count: " te " has two characters and gives no chips.
  if (length(text::trim(name)) < 3) return {};
  if (ownName) std::erase_if(shop, [&](const auto& entry) { return entry.first == *ownName; });
  std::vector<HsnChoice> out;
  for (const auto& match : index.search(name, kChips, shop, service))
    out.push_back(choiceOf(texts, match, true));
  return out;
}

// Unlike chips(), it has no least length, keeps every product's code in the search and leaves the
// label uncut.
std::vector<HsnChoice> HsnSuggestionsModel::rows(const AppLocalizations& texts,
                                                 const HsnIndex& index, const std::string& query,
                                                 bool service, const ShopCodes& shop) {
  std::vector<HsnChoice> out;
  for (const auto& match : index.search(query, kRows, shop, service))
    out.push_back(choiceOf(texts, match, false));
  return out;
}

// Starts hidden and empty. Either listener can bring the chips up later, for the name last given
// to show(), so show() may be called before the index is there.
HsnSuggestions::HsnSuggestions(ProviderContainer& container,
                               std::function<void(const std::string&)> onPick, QWidget* parent)
    : QWidget(parent), container_(container), onPick_(std::move(onPick)) {
  setObjectName(QStringLiteral("hsn-suggestions"));
  flow_ = new FlowLayout(this, 6, 6);
  flow_->setContentsMargins(0, 0, 0, 0);
  lead_ = new QLabel(this);
  lead_->setProperty("textStyle", QStringLiteral("bodySmall"));
  flow_->addWidget(lead_);
  watches_.push_back(container_.listen(hsnIndexProvider, [this] { redraw(); }));
  watches_.push_back(container_.listen(shopHsnProvider, [this] { redraw(); }));
  QWidget::hide();
}

// Called with the same arguments it does nothing, as long as the widget is hidden exactly when it
// has no chips. That lets a holder call it on every change of its form.
void HsnSuggestions::show(const std::string& name, bool service,
                          const std::optional<std::string>& ownName) {
  // Hidden by its holder while it had chips, it shows them again.
  if (drawn_ && name == name_ && service == service_ && ownName == ownName_ &&
      isHidden() == shown_.empty())
    return;
  // Without this flag a first call with an empty name would look like a repeat of the initial
  // state.
  drawn_ = true;
  name_ = name;
  service_ = service;
  ownName_ = ownName;
  redraw();
}

// Matches the new suggestions to the existing buttons in two passes, so a code that stays keeps
// its button. With A, B, C on show and C, A, D wanted, C and A keep theirs and D takes over B's.
void HsnSuggestions::redraw() {
  const HsnIndex* index = loadedHsnIndex(container_);
  std::vector<HsnChoice> chips;
  if (index) {
    chips = HsnSuggestionsModel::chips(TextScope::ofOrEnglish(this), *index, name_, service_,
                                       container_.read(shopHsnProvider), ownName_);
  }
  // Emptied before the early return, since show() reads an empty shown_ as nothing to display.
  shown_.clear();
  if (chips.empty()) {
    QWidget::hide();
    return;
  }
  lead_->setText(q(TextScope::ofOrEnglish(this).hsnSuggested()));
  // The chips on show for each match, in order: first those already showing its code.
  const auto codeOf = [](const QPushButton* chip) {
    return chip->property("code").toString().toStdString();
  };
  std::vector<QPushButton*> order(chips.size(), nullptr);
  // A copy to draw from: each button taken is removed, so no button serves two matches, and what
  // is left at the end is hidden.
  std::vector<QPushButton*> free = chips_;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    const auto held = std::find_if(free.begin(), free.end(), [&](const QPushButton* chip) {
      // Hidden buttons are passed over here and serve as spares in the second pass.
      return !chip->isHidden() && codeOf(chip) == chips[i].code;
    });
    if (held == free.end()) continue;
    order[i] = *held;
    free.erase(held);
  }
  // Runs only after every match has looked for its own button; otherwise an early match could take
  // the one a later match is already showing.
  for (auto& chip : order) {
    if (chip) continue;
    if (!free.empty()) {
      chip = free.front();
      free.erase(free.begin());
      continue;
    }
    chip = new QPushButton(this);
    chip->setIconSize(QSize(16, 16));
    chip->setProperty("variant", QStringLiteral("chip"));
    connect(chip, &QPushButton::clicked, this, [this, chip] {
      // The code is read at the click and not captured, because a button is reused for other codes
      // during its life.
      const std::string code = chip->property("code").toString().toStdString();
      if (onPick_ && !code.empty()) onPick_(code);
    });
    chips_.push_back(chip);
  }
  for (std::size_t i = 0; i < chips.size(); ++i) {
    QPushButton* chip = order[i];
    chip->setObjectName(QStringLiteral("hsn-suggest-") + q(chips[i].code));
    chip->setProperty("code", q(chips[i].code));
    if (chip->text() != q(chips[i].label)) chip->setText(q(chips[i].label));
    chip->setIcon(sourceIcon(this, chips[i].from));
    chip->setToolTip(q(chips[i].tooltip));
    shown_.push_back(chips[i].code);
  }
  // Spare buttons are kept for reuse but lose their name and code, so a name built from a code
  // does not linger on a hidden button.
  for (QPushButton* chip : free) {
    chip->hide();
    chip->setObjectName(QString());
    chip->setProperty("code", QString());
  }
  // The flow is rebuilt only when the buttons or their order differ. Deleting a layout item leaves
  // its widget alone, so the label and the chips can be added again.
  if (order != laidOut_) {
    while (QLayoutItem* item = flow_->takeAt(0)) delete item;
    flow_->addWidget(lead_);
    for (QPushButton* chip : order) flow_->addWidget(chip);
    laidOut_ = order;
  }
  // A button created while its parent is on show stays hidden until it is shown itself.
  for (QPushButton* chip : order) chip->setVisible(true);
  // Needs the class name, as the show() with three arguments declared here hides the one of
  // QWidget.
  QWidget::show();
}

HsnSearchDialog::HsnSearchDialog(ProviderContainer& container, const QString& query, bool service,
                                 QWidget* parent)
    : QDialog(parent), container_(container), service_(service) {
  setObjectName(QStringLiteral("hsn-search-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.hsnFind()));
  auto* column = new QVBoxLayout(this);
  auto* content = new QWidget(this);
  content->setFixedSize(560, 420);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  text_ = new QLineEdit(query, content);
  text_->setObjectName(QStringLiteral("hsn-search"));
  text_->setPlaceholderText(q(t.hsnFindHint()));
  text_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                   QLineEdit::LeadingPosition);
  inner->addWidget(new QLabel(q(t.hsnFindHint()), content));
  inner->addWidget(text_);
  // The pages are used by number in redraw(): 0 is the spinner, 1 the "none" text and 2 the rows,
  // so they must be added in this order.
  results_ = new QStackedWidget(content);
  auto* spinnerPage = new QWidget(results_);
  auto* spinnerLayout = new QVBoxLayout(spinnerPage);
  auto* spinner = new Spinner(spinnerPage);
  spinner->setObjectName(QStringLiteral("hsn-loading"));
  spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
  results_->addWidget(spinnerPage);
  auto* none = new QLabel(q(t.hsnNone()), results_);
  none->setObjectName(QStringLiteral("hsn-none"));
  none->setAlignment(Qt::AlignCenter);
  results_->addWidget(none);
  rows_ = new HsnRowList(results_);
  connect(rows_, &HsnRowList::picked, this, [this](const std::string& code) {
    // Set before accept(), which emits finished, whose handler reports result_.
    result_ = code;
    accept();
  });
  results_->addWidget(rows_);
  inner->addWidget(results_, 1);
  column->addWidget(content);
  auto* buttons = new QDialogButtonBox(this);
  auto* cancel = buttons->addButton(q(t.cancel()), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("hsn-cancel"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  // Both ways of ending, a pick and a cancel, pass through finished, so the answer is reported
  // from one place; the flag keeps it to one report. A cancel leaves result_ as it was.
  connect(this, &QDialog::finished, this, [this] {
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  connect(text_, &QLineEdit::textChanged, this, [this] { redraw(); });
  watches_.push_back(container_.listen(hsnIndexProvider, [this] { redraw(); }));
  watches_.push_back(container_.listen(shopHsnProvider, [this] { redraw(); }));
  text_->setFocus();
  // The starting query was set before textChanged was connected, so the first results need this
  // direct call.
  redraw();
}

void HsnSearchDialog::redraw() {
  const HsnIndex* index = loadedHsnIndex(container_);
  // Typing during the load just keeps the spinner: the query is read from the field when the index
  // arrives.
  if (!index) {
    results_->setCurrentIndex(0);
    return;
  }
  auto rows = HsnSuggestionsModel::rows(TextScope::of(this), *index, text_->text().toStdString(),
                                        service_, container_.read(shopHsnProvider));
  // Taken before the rows are moved away. An empty result is handed over too, so rows of the last
  // query do not wait behind the "none" page.
  const bool none = rows.empty();
  rows_->setChoices(std::move(rows));
  results_->setCurrentIndex(none ? 1 : 2);
}

// Returns at once, with the dialog open; the answer arrives through done, empty after a cancel.
// The dialog deletes itself after closing, so the returned pointer must not be used beyond that.
HsnSearchDialog* showHsnSearch(QWidget* context, ProviderContainer& container, const QString& text,
                               bool service, std::function<void(std::optional<std::string>)> done) {
  auto* dialog = new HsnSearchDialog(container, text, service, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // With context as the receiver, done is not called once that widget is destroyed, so it may
  // refer to it.
  QObject::connect(dialog, &HsnSearchDialog::closedWith, context,
                   [done = std::move(done)](std::optional<std::string> code) {
                     if (done) done(std::move(code));
                   });
  dialog->open();
  return dialog;
}

}  // namespace morvane
