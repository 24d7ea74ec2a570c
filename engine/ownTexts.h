#pragma once
// Ids of the texts the program adds to the localisation tables (overrides.tsv, 9601-9649):
// the report preview, the print progress and the messages that refuse a save. Every build
// holds them; the translated builds in their own language.

namespace quenlo::ownText {

// The report preview's toolbar, its PDF dialog and its print failure.
inline constexpr int kPreviewPrint = 9601;      // "Print..."
inline constexpr int kPreviewSavePdf = 9602;    // "Save as PDF..."
inline constexpr int kPreviewZoomIn = 9603;     // "Zoom In"
inline constexpr int kPreviewZoomOut = 9604;    // "Zoom Out"
inline constexpr int kPreviewFitWidth = 9605;   // "Fit Width"
inline constexpr int kPreviewClose = 9606;      // "Close"
inline constexpr int kPdfDialogTitle = 9607;    // "Save as PDF"
inline constexpr int kPdfFilter = 9608;         // "PDF files (*.pdf)"
inline constexpr int kReportNotPrinted = 9609;  // "The report could not be printed."

// The print progress dialog: its steps (%1 done of %2) and its button.
inline constexpr int kProgressDatabaseFill = 9611; // "Filling the report database: %1 of %2 zones"
inline constexpr int kProgressLayout = 9612;       // "Laying out the report: %1 of %2 zones"
inline constexpr int kProgressLayoutUncounted = 9613; // "Laying out the report"
inline constexpr int kProgressPages = 9614;        // "Making the pages: %1 of %2 pages done"
inline constexpr int kProgressCancel = 9615;       // "Cancel"

// A save refused: the file's name and why; the line, its characters and the code page.
inline constexpr int kNotWritten = 9621;         // "%1 was not written: %2."
inline constexpr int kLineOutsideCodePage = 9622; // "line %1 would hold the characters %2, which %3 cannot hold"
inline constexpr int kLineNotANumber = 9623;     // "line %1 would hold a value that is not a number"
// A project text or zone file name the code page cannot hold (the box or the file, the
// characters, the code page).
inline constexpr int kProjectBoxOutsideCodePage = 9624;
inline constexpr int kProjectZoneFileOutsideCodePage = 9625;
inline constexpr int kZoneFileNameOutsideCodePage = 9626;
inline constexpr int kCountryBox = 9627; // "Country": the box without a caption of its own

// The first and last id of the range, for the tests that check every one.
inline constexpr int kFirst = 9601;
inline constexpr int kLast = 9649;

} // namespace quenlo::ownText
