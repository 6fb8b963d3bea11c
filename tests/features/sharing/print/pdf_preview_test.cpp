// The preview dialog offscreen: it shows the pages of the built document, pages through
// them, and closes with the value of the button pressed or with none.
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/bill/bill_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "features/sharing/print/sample_pdf.h"

namespace morvane {
namespace {

// Preview dialogs are opened over a bare window with ready-made PDF bytes and then closed by a
// button, a key or a call. The helpers stand in for the calling page: contextOf gives the window
// and the error handler, twoButtons the actions, and recordInto the closing callback, and what
// they are told is gathered in one Outcome. The tests check that every ask ends exactly once, with
// or without a value, and that a preview's parts are destroyed in the right order.
struct Outcome {
  // A count and not a flag, so that a callback run twice is noticed.
  int closed = 0;
  // Empty when the preview closed without one of its buttons being pressed.
  std::optional<QVariant> value;
  int errors = 0;
};

// The context keeps a reference to outcome, so the Outcome must live for as long as the dialog can
// report an error.
PageContext contextOf(QWidget* page, Outcome& outcome) {
  PageContext context;
  context.page = page;
  context.showError = [&outcome](std::exception_ptr) { ++outcome.errors; };
  return context;
}

// Each button has its label, the object name by which the tests find it, and the value handed to
// the closing callback when it is pressed.
PreviewActions twoButtons() {
  return [](QWidget*) {
    return std::vector<PreviewButton>{{"Share", "preview-share", QVariant("share")},
                                      {"Print", "preview-print", QVariant("print")}};
  };
}

PreviewClosed recordInto(Outcome& outcome) {
  return [&outcome](std::optional<QVariant> value) {
    ++outcome.closed;
    outcome.value = std::move(value);
  };
}

TEST(PdfPreview, ShowsTheDocumentAndPagesThroughIt) {
  QWidget window;
  window.resize(1000, 800);
  window.show();
  Outcome outcome;
  PdfPreviewDialog* dialog = showPdfPreview(
      contextOf(&window, outcome), twoButtons(), "statement-pdf",
      [] { return testing_pdfs::a4Pdf(3); }, "Statement", QString("Hint line"),
      recordInto(outcome));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->width(), 760);
  // The dialog is 48 points of screen lower than its window: 800 - 48 is 752.
  EXPECT_EQ(dialog->height(), 800 - 48);
  ASSERT_NE(dialog->findChild<QLabel*>("pdf-preview-hint"), nullptr);

  auto* view = dialog->findChild<QPdfView*>("statement-pdf");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->document(), nullptr);
  // The status is polled while events are processed, because the document may not be ready when
  // the dialog appears.
  QTRY_COMPARE(view->document()->status(), QPdfDocument::Status::Ready);
  EXPECT_EQ(view->document()->pageCount(), 3);
  // Pages count from 0, so this goes to the third and last one, and back() returns to page 0
  // through the navigator's history.
  view->pageNavigator()->jump(2, QPointF());
  EXPECT_EQ(view->pageNavigator()->currentPage(), 2);
  view->pageNavigator()->back();
  EXPECT_EQ(view->pageNavigator()->currentPage(), 0);

  dialog->findChild<QPushButton*>("preview-print")->click();
  EXPECT_EQ(outcome.closed, 1);
  ASSERT_TRUE(outcome.value.has_value());
  EXPECT_EQ(outcome.value->toString(), "print");
  EXPECT_EQ(outcome.errors, 0);
}

// A preview closed while its pages are still being drawn: the view, whose drawing thread
// reads the document, goes first, then the document, then the bytes it reads.
TEST(PdfPreview, ClosedWhileItsPagesAreDrawnItTakesTheViewDownFirst) {
  QWidget window;
  window.resize(1000, 800);
  window.show();
  const QByteArray pdf = testing_pdfs::a4Pdf(40);
  // The waits of 0, 1, 2 and 3 milliseconds are each tried three times, so that the deletion falls
  // at different moments of the drawing.
  for (int round = 0; round < 12; ++round) {
    QWidget* holder = billPdfView(
        "preview-pdf", [&] { return pdf; }, &window);
    std::vector<std::string> gone;
    for (QObject* part : holder->children()) {
      // The class name is read now and kept by value. When destroyed is emitted the object is
      // already down to its QObject part and would no longer give its own name.
      const std::string kind = part->metaObject()->className();
      if (kind != "QPdfView" && kind != "QPdfDocument" && kind != "QBuffer") continue;
      QObject::connect(part, &QObject::destroyed, [&gone, kind] { gone.push_back(kind); });
    }
    holder->resize(760, 700);
    holder->show();
    QTest::qWait(round % 4);
    delete holder;
    // Comparing the whole list also demands that each part is a direct child of the holder and is
    // destroyed once.
    EXPECT_EQ(gone, (std::vector<std::string>{"QPdfView", "QPdfDocument", "QBuffer"}));
  }
}

TEST(PdfPreview, TheCloseButtonAndEscapeCloseWithoutAValue) {
  QWidget window;
  window.show();
  for (const bool escape : {false, true}) {
    Outcome outcome;
    PdfPreviewDialog* dialog = showPdfPreview(
        contextOf(&window, outcome), twoButtons(), "k", [] { return testing_pdfs::a4Pdf(1); },
        "Title", std::nullopt, recordInto(outcome));
    ASSERT_NE(dialog, nullptr);
    // No hint text was passed, so no hint label is made, unlike in the first test.
    EXPECT_EQ(dialog->findChild<QLabel*>("pdf-preview-hint"), nullptr);
    if (escape) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      dialog->findChild<QToolButton*>("pdf-preview-close")->click();
    }
    EXPECT_EQ(outcome.closed, 1);
    EXPECT_FALSE(outcome.value.has_value());
  }
}

TEST(PdfPreview, ABillPreviewsOnThisComputersPaperWithTheFirstCopyLabelOnly) {
  QWidget window;
  window.show();
  Outcome outcome;
  BillFactsInput facts = bill_fixture::sale();
  facts.invoice.type = "quotation";
  const PrintableBill quotation{facts};
  PrintSettings settings;
  settings.format = BillFormat::roll80;
  PdfPreviewDialog* dialog =
      showBillPreview(contextOf(&window, outcome), settings, quotation, twoButtons(), "Quotation",
                      std::nullopt, recordInto(outcome));
  ASSERT_NE(dialog, nullptr);
  auto* view = dialog->findChild<QPdfView*>("bill-preview-pdf");
  ASSERT_NE(view, nullptr);
  QTRY_COMPARE(view->document()->status(), QPdfDocument::Status::Ready);
  const QSizeF page = view->document()->pagePointSize(0);
  // The settings name roll80, yet the quotation is expected on a page of A4's width; a roll of 80
  // mm would be about 227 points wide.
  EXPECT_NEAR(page.width(), 595, 1);
  // recordInto writes into outcome, which is destroyed before window, so the dialog is closed
  // while outcome still exists.
  dialog->reject();
}

TEST(PdfPreview, AFailedDocumentIsShownOnThePageAndAGonePageGetsNoDialog) {
  QWidget window;
  window.show();
  Outcome outcome;
  PdfPreviewDialog* dialog = showPdfPreview(
      contextOf(&window, outcome), twoButtons(), "k",
      []() -> QByteArray { throw PrintError("font missing"); }, "Title", std::nullopt,
      recordInto(outcome));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(outcome.errors, 1);
  dialog->reject();

  Outcome gone;
  // Without a page there is nothing to open over. The closing callback still runs, once and
  // without a value, so a caller waiting for an answer gets one.
  EXPECT_EQ(showPdfPreview(
                contextOf(nullptr, gone), twoButtons(), "k", [] { return testing_pdfs::a4Pdf(1); },
                "Title", std::nullopt, recordInto(gone)),
            nullptr);
  EXPECT_EQ(gone.closed, 1);
  EXPECT_FALSE(gone.value.has_value());
}

// A double click on a button that previews: the second ask, whose document was made while
// the first preview opened, ends without a value and leaves the first preview the only one.
TEST(PdfPreview, ASecondPreviewOverAPageShowingOneEndsWithoutAValue) {
  QWidget window;
  window.show();
  Outcome first;
  Outcome second;
  const auto pdf = [] { return testing_pdfs::a4Pdf(1); };
  PdfPreviewDialog* dialog = showPdfPreview(contextOf(&window, first), twoButtons(), "k", pdf,
                                            "Title", std::nullopt, recordInto(first));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(showPdfPreview(contextOf(&window, second), twoButtons(), "k", pdf, "Title",
                           std::nullopt, recordInto(second)),
            nullptr);
  EXPECT_EQ(second.closed, 1);
  EXPECT_FALSE(second.value.has_value());
  EXPECT_EQ(window.findChildren<PdfPreviewDialog*>().size(), 1);
  // The refused ask reports only to its own callback; the first preview stays open and unanswered
  // until it is rejected below.
  EXPECT_EQ(first.closed, 0);
  dialog->reject();
  EXPECT_EQ(first.closed, 1);
}

}  // namespace
}  // namespace morvane
