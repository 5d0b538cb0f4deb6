// The checker window's report: paragraphs of text one under another, each wrapped to
// the view's width and drawn only while it shows. A paragraph is made and measured
// only when it comes into view, so a report of a million findings costs no more to
// show than one of ten (a multi-line edit control lays out all of its text at once:
// minutes for such a report under wine). The view scrolls by paragraphs, with its
// scroll bar, the mouse wheel and the keys; Ctrl+C copies the whole report, which is
// also the view's window text.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace peri::win32 {

inline constexpr wchar_t kReportViewClass[] = L"PeriodickaTabulkaZprava";

// What a report holds: how many paragraphs, and the text of each (a paragraph may
// hold line breaks, "\n").
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual std::size_t Count() const = 0;
    virtual std::wstring Paragraph(std::size_t index) const = 0;
};

// The view as a child of `parent`, empty; its font is the one given by WM_SETFONT.
HWND CreateReportView(HWND parent, int id, HINSTANCE instance);

// Shows a report in the view, from its first paragraph, or from its last where
// `atEnd`.
void ShowReport(HWND view, std::shared_ptr<const ReportSource> report, bool atEnd = false);

}  // namespace peri::win32
