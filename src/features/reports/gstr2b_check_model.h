// The rules of the GSTR-2B check: open a portal file through the picker, read it and load
// the period's purchase bills of the whole business off the UI thread, and match the two; the
// four groups of the result, their words, and the check as a document for its CSV. A new
// result replaces the last only when the file was read and matched without error.
#pragma once

#include <QByteArray>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "core/errors/morvane_error.h"
#include "data/repositories/queries/sale_filter.h"
#include "domain/gst/gstr2b.h"
#include "features/reports/document/report_doc.h"

class QWidget;

namespace morvane {

class AppLocalizations;

// A chosen file whose bytes are not UTF-8 text.
class Gstr2bEncodingError : public MorvaneError {
 public:
  Gstr2bEncodingError() : MorvaneError("encoding_error", "The file is not UTF-8 text.") {}
};

// A chosen portal file: its path, read later off the UI thread, or its text already read.
class Gstr2bSource {
 public:
  Gstr2bSource(std::string text) : text_(std::move(text)) {}  // NOLINT: text is one form
  static Gstr2bSource file(std::filesystem::path path) {
    Gstr2bSource source{std::string()};
    source.path_ = std::move(path);
    return source;
  }
  // The bytes as text; a file that cannot be read, or is not UTF-8, throws.
  std::string text() const;

 private:
  std::string text_;
  std::optional<std::filesystem::path> path_;
};

// The chosen file, or none when the user cancelled; a failure of the dialog comes as the
// error instead.
using Gstr2bPicked = std::function<void(std::optional<Gstr2bSource> file, std::exception_ptr)>;
using Gstr2bPicker = std::function<void(QWidget* parent, Gstr2bPicked done)>;

// The native open dialog with the one group "GSTR-2B (JSON)" of ".json" files.
extern const Provider<Gstr2bPicker> pickGstr2bProvider;

// The bytes as text; Gstr2bEncodingError when they are not well-formed UTF-8.
std::string gstr2bFileText(const QByteArray& bytes);

class Gstr2bCheckModel {
 public:
  // What went wrong in the last open: the not-a-GSTR-2B-file message, or another failure.
  struct Failure {
    bool notGstr2b = false;
    std::exception_ptr error;
  };

  Gstr2bCheckModel(ProviderContainer& container, DateRange range);

  const DateRange& range() const { return range_; }
  // Picks a file and, once matched or failed, calls changed (not at all when cancelled).
  // The parent also bounds the background load: once it is gone nothing is heard.
  void open(QWidget* parent, std::function<void()> changed);

  const std::optional<std::vector<InvoiceMatch>>& results() const { return results_; }
  const std::optional<Failure>& failure() const { return failure_; }

  // "matched", "differs", "missingInBooks", "missingIn2b".
  static std::string kindName(MatchKind kind);
  static std::string kindTitle(const AppLocalizations& t, MatchKind kind);
  std::vector<const InvoiceMatch*> ofKind(MatchKind kind) const;
  // "Matched (3)".
  std::string heading(const AppLocalizations& t, MatchKind kind) const;
  // "INV-7 · Supplier name".
  static std::string entryTitle(const InvoiceMatch& match);
  // "Your GST: ₹18.00 · Portal GST: ₹18.00", each part only when its side is there.
  static std::string entrySubtitle(const AppLocalizations& t, const InvoiceMatch& match);
  // The check in the given language.
  ReportDoc document(const AppLocalizations& t) const;
  // "gstr2b-check-2025-04-01.csv".
  std::string csvName() const;

 private:
  void fail(std::exception_ptr error);

  ProviderContainer& container_;
  DateRange range_;
  std::optional<std::vector<InvoiceMatch>> results_;
  std::optional<Failure> failure_;
};

}  // namespace morvane
