// The file is read and decoded on a background thread with the purchase bills: a file
// from outside may be large or crafted, and the page must stay responsive whatever it
// holds. A failure leaves the last result in place.
#include "features/reports/gstr2b_check_model.h"

#include <QFile>
#include <QFileDialog>
#include <QStringDecoder>

#include <array>

#include "app/background/background_runner.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/reports/purchase_invoices_of_gstin.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/gst/gstr2b_recipient.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The order in which document() writes its sections. A kind left out here would drop its bills
// from the CSV without an error.
constexpr std::array<MatchKind, 4> kKinds = {MatchKind::matched, MatchKind::differs,
                                             MatchKind::missingInBooks, MatchKind::missingIn2b};

// Sums the three tax parts in paise: IGST 0, CGST 900 and SGST 900 give 1800, shown as ₹18.00.
std::int64_t taxOf(const PurchaseInvoice& invoice) {
  return invoice.igstPaise + invoice.cgstPaise + invoice.sgstPaise;
}

// The bill's side when there is one, else the portal's.
const PurchaseInvoice& sideOf(const InvoiceMatch& match) {
  // At least one side must be set, since the portal's is dereferenced without a test when the bill
  // is missing.
  return match.book ? *match.book : *match.portal;
}

// Prefers the portal's name, the opposite of sideOf, and gives an empty string when neither side
// carries one. entryTitle then falls back to the GSTIN, while document() leaves the party cell
// empty because the GSTIN has its own column.
std::string nameOf(const InvoiceMatch& match) {
  if (match.portal && match.portal->name) return *match.portal->name;
  if (match.book && match.book->name) return *match.book->name;
  return {};
}

}  // namespace

// Hands out a picker that returns at once: the dialog opens without blocking and answers through
// done later, from its fileSelected or rejected signal. The dialog deletes itself on closing, and
// as a child of parent it also goes when the parent does.
const Provider<Gstr2bPicker> pickGstr2bProvider("pickGstr2bProvider", [](Ref&) -> Gstr2bPicker {
  return [](QWidget* parent, Gstr2bPicked done) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("GSTR-2B (JSON) (*.json)"));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done](const QString& path) {
      done(Gstr2bSource::file(std::filesystem::path(path.toStdString())), nullptr);
    });
    // Cancelling is reported as no file and no error, which open() takes as a reason to leave the
    // result and the failure as they were.
    QObject::connect(dialog, &QFileDialog::rejected, dialog,
                     [done] { done(std::nullopt, nullptr); });
    dialog->open();
  };
});

// Without a path the stored text is returned as it is, with no UTF-8 check; with one, the disk is
// read on each call, so this belongs on the background thread.
std::string Gstr2bSource::text() const {
  if (!path_) return text_;
  QFile file(QString::fromStdString(path_->string()));
  if (!file.open(QIODevice::ReadOnly)) {
    throw MorvaneError("file_error", "Could not read " + path_->string() + ": " +
                                         file.errorString().toStdString());
  }
  return gstr2bFileText(file.readAll());
}

std::string gstr2bFileText(const QByteArray& bytes) {
  // Stateless makes a character cut off at the very end count as an error instead of being kept
  // for a next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder converts lazily, when its result becomes a QString. This variable therefore has to
  // exist before hasError is asked, though its text is not used: the caller gets the bytes
  // themselves.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) throw Gstr2bEncodingError();
  return bytes.toStdString();
}

Gstr2bCheckModel::Gstr2bCheckModel(ProviderContainer& container, DateRange range)
    : container_(container), range_(std::move(range)) {}

// Control passes through three steps: the picker's answer on the UI thread, the reading and the
// query in the background, then the matching and changed() in the result callback. Members are
// written in the picker's answer and the result callback, not in the background step.
void Gstr2bCheckModel::open(QWidget* parent, std::function<void()> changed) {
  const Gstr2bPicker pick = container_.read(pickGstr2bProvider);
  pick(parent, [this, parent, changed](std::optional<Gstr2bSource> file, std::exception_ptr error) {
    if (error) {
      fail(error);
      changed();
      return;
    }
    if (!file) return;
    struct Read {
      std::vector<PurchaseInvoice> portal;
      std::vector<PurchaseInvoice> books;
    };
    // The background step gets its own copies of the range and the file and a shared hold on the
    // database, so it touches neither this model nor the container.
    const std::shared_ptr<AppDatabase> db = container_.read(databaseProvider);
    const DateRange range = range_;
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [db, range, file = std::move(*file)] {
              // The text is read once and serves both the parser and the search for the recipient,
              // whose GSTIN, if found, narrows the purchase bills.
              const std::string text = file.text();
              Read read;
              read.portal = Gstr2b::parse(text);
              const std::optional<std::string> gstin = gstr2bRecipient(text);
              read.books = purchaseInvoicesOfGstin(ReportQueries(*db), range, gstin);
              return read;
            },
            [this, changed](BackgroundResult<Read>& r) {
              // Errors from value() and from the matching both end in fail(). results_ is assigned
              // after match() has returned, so a throw leaves the earlier result whole.
              try {
                const Read& read = r.value();
                results_ = Gstr2b::match(read.books, read.portal);
                failure_.reset();
              } catch (...) {
                fail(std::current_exception());
              }
              changed();
            },
            parent);
  });
}

// Rethrows the error to learn its type, as an exception_ptr can't be inspected directly. The empty
// second handler keeps other errors from escaping; they are stored with notGstr2b false.
void Gstr2bCheckModel::fail(std::exception_ptr error) {
  Failure failure{false, error};
  try {
    std::rethrow_exception(error);
  } catch (const Gstr2bFormatError&) {
    failure.notGstr2b = true;
  } catch (...) {
  }
  failure_ = failure;
}

// Fixed words that don't change with the language; the screen builds the object names of its
// headings from them.
std::string Gstr2bCheckModel::kindName(MatchKind kind) {
  switch (kind) {
    case MatchKind::matched:
      return "matched";
    case MatchKind::differs:
      return "differs";
    case MatchKind::missingInBooks:
      return "missingInBooks";
    case MatchKind::missingIn2b:
      return "missingIn2b";
  }
  return {};
}

std::string Gstr2bCheckModel::kindTitle(const AppLocalizations& t, MatchKind kind) {
  switch (kind) {
    case MatchKind::matched:
      return t.gstr2bMatched();
    case MatchKind::differs:
      return t.gstr2bDiffers();
    case MatchKind::missingInBooks:
      return t.gstr2bMissingInBooks();
    case MatchKind::missingIn2b:
      return t.gstr2bMissingIn2b();
  }
  return {};
}

// The pointers lead into results_, so they hold until the next successful open replaces it. Before
// a first result the list is empty.
std::vector<const InvoiceMatch*> Gstr2bCheckModel::ofKind(MatchKind kind) const {
  std::vector<const InvoiceMatch*> out;
  if (results_)
    for (const auto& match : *results_)
      if (match.kind == kind) out.push_back(&match);
  return out;
}

std::string Gstr2bCheckModel::heading(const AppLocalizations& t, MatchKind kind) const {
  return kindTitle(t, kind) + " (" + std::to_string(ofKind(kind).size()) + ")";
}

std::string Gstr2bCheckModel::entryTitle(const InvoiceMatch& match) {
  std::string name = nameOf(match);
  if (name.empty()) name = sideOf(match).gstin;
  return sideOf(match).number + " · " + name;
}

// The separator is added when the bill's part is already there, so a portal-only entry doesn't
// begin with a dot.
std::string Gstr2bCheckModel::entrySubtitle(const AppLocalizations& t, const InvoiceMatch& match) {
  std::string text;
  if (match.book) text = t.gstr2bBooksTax() + ": " + Money(taxOf(*match.book)).format();
  if (match.portal)
    text += (text.empty() ? "" : " · ") + t.gstr2bPortalTax() + ": " +
            Money(taxOf(*match.portal)).format();
  return text;
}

// Each kind gets a section even when it has no bills. A missing side gives an empty text cell, not
// a zero amount, so "no bill" stays distinct from "a bill without tax".
ReportDoc Gstr2bCheckModel::document(const AppLocalizations& t) const {
  const std::vector<std::string> headers = {
      t.colParty(), "GSTIN", t.colNumber(), t.date(), t.gstr2bBooksTax(), t.gstr2bPortalTax()};
  std::vector<ReportSection> sections;
  for (const MatchKind kind : kKinds) {
    ReportSection s{kindTitle(t, kind), headers};
    for (const InvoiceMatch* match : ofKind(kind)) {
      const PurchaseInvoice& side = sideOf(*match);
      s.rows.push_back(
          {TextCell{nameOf(*match)}, TextCell{side.gstin}, TextCell{side.number},
           DateCell{side.date},
           match->book ? Cell(MoneyCell{taxOf(*match->book)}) : Cell(TextCell{""}),
           match->portal ? Cell(MoneyCell{taxOf(*match->portal)}) : Cell(TextCell{""})});
    }
    sections.push_back(std::move(s));
  }
  return ReportDoc(t.gstr2bCheck(), range_.from + " – " + range_.to, {}, std::move(sections),
                   {t.gstr2bNote()});
}

std::string Gstr2bCheckModel::csvName() const { return "gstr2b-check-" + range_.from + ".csv"; }

}  // namespace morvane
