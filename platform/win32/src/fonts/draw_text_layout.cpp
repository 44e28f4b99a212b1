// DrawTextW/DrawTextExW layout: prefixes, line breaks, word wrapping, ellipses, tabs,
// alignment and the rectangle DT_CALCRECT reports.
#include <algorithm>

#include "text_cells.h"

namespace win32::detail {
namespace {

using text::Cell;
using text::Cells;
using text::Clamp32;
using text::TabRule;

constexpr int kDefaultTabChars = 8;

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The caller's text as cells. With prefixes on, "&x" is x marked (unless hidden), "&&" a
// plain "&", and a lone trailing "&" disappears.
Cells MakeCells(std::u16string_view text, UINT format, const TextMeasurer& measurer) {
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool mark = !(format & DT_HIDEPREFIX);
    Cells cells;
    cells.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        Cell cell{text[i], 0, static_cast<int>(i), 1, false};
        if (prefixes && text[i] == u'&') {
            if (i + 1 >= text.size()) break;
            cell.ch = text[i + 1];
            cell.srcLength = 2;
            cell.prefixed = mark && text[i + 1] != u'&';
            ++i;
        }
        cells.push_back(cell);
    }
    std::u16string shown;
    shown.reserve(cells.size());
    for (const Cell& c : cells) shown += c.ch;
    std::vector<int> advances(shown.size(), 0);
    measurer.Advances(shown, advances);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].advance = std::clamp(advances[i], 0, 0xFFFF);
    return cells;
}

struct Range {
    std::size_t begin;
    std::size_t end;
};

// Paragraphs split at CR LF, CR or LF; a break at the very end starts no new line.
std::vector<Range> SplitParagraphs(const Cells& cells, bool singleLine) {
    if (singleLine) return {Range{0, cells.size()}};
    std::vector<Range> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!IsBreak(cells[i].ch)) continue;
        paragraphs.push_back(Range{start, i});
        if (cells[i].ch == u'\r' && i + 1 < cells.size() && cells[i + 1].ch == u'\n') ++i;
        start = i + 1;
    }
    if (start < cells.size() || paragraphs.empty()) paragraphs.push_back(Range{start, cells.size()});
    return paragraphs;
}

std::size_t TrimSpaces(const Cells& cells, std::size_t begin, std::size_t end) {
    while (end > begin && cells[end - 1].ch == u' ') --end;
    return end;
}

// Word wrapping of one paragraph. Lines break at spaces, which a soft break drops; a word
// wider than the line stays whole (clipped, or ellipsized with DT_WORD_ELLIPSIS) unless
// DT_EDITCONTROL breaks it between characters, as an edit control does.
void WrapParagraph(const Cells& cells, Range para, long long width, bool breakWords, const TabRule& tabs,
                   std::vector<Range>& lines) {
    std::size_t start = para.begin;
    for (bool first = true;; first = false) {
        if (!first) {
            while (start < para.end && cells[start].ch == u' ') ++start;
            if (start >= para.end) return;
        }
        long long x = 0;
        std::size_t lineEnd = para.end;
        std::size_t next = para.end;
        std::size_t breakAt = 0;  // the last space run that follows a word, 0 = none
        bool haveBreak = false;
        for (std::size_t i = start; i < para.end; ++i) {
            const long long after = tabs.Next(x, cells[i]);
            if (after > width && i > start) {
                if (cells[i].ch == u' ') {
                    lineEnd = i;
                    next = i;
                } else if (haveBreak) {
                    lineEnd = breakAt;
                    next = breakAt;
                } else if (breakWords) {
                    lineEnd = i;
                    next = i;
                } else {
                    std::size_t j = i;
                    while (j < para.end && cells[j].ch != u' ') ++j;
                    lineEnd = j;
                    next = j;
                }
                break;
            }
            if (cells[i].ch == u' ' && i > start && cells[i - 1].ch != u' ') {
                breakAt = i;
                haveBreak = true;
            }
            x = after;
        }
        const bool soft = next < para.end;
        lines.push_back(Range{start, soft ? TrimSpaces(cells, start, lineEnd) : lineEnd});
        if (!soft) return;
        start = next;
    }
}

struct Line {
    Cells cells;
    Range source;  // the caller's units this line covers
    bool ellipsized = false;
};

Range SourceRange(const Cells& cells, Range r, std::size_t textLength) {
    if (r.begin >= r.end) {
        const std::size_t at = r.begin < cells.size() ? static_cast<std::size_t>(cells[r.begin].src) : textLength;
        return Range{at, at};
    }
    const Cell& last = cells[r.end - 1];
    return Range{static_cast<std::size_t>(cells[r.begin].src), static_cast<std::size_t>(last.src + last.srcLength)};
}

void AppendSource(std::u16string& out, std::u16string_view text, const Cells& cells) {
    for (const Cell& c : cells) {
        if (c.src < 0) {
            out += c.ch;
        } else {
            out.append(text.substr(static_cast<std::size_t>(c.src), static_cast<std::size_t>(c.srcLength)));
        }
    }
}

// The caller's text with each ellipsized line replaced by what is shown; lines left out
// below the rectangle are left out of it too.
std::u16string ModifiedText(std::u16string_view text, const std::vector<Line>& lines, bool truncated) {
    std::u16string out;
    std::size_t pos = 0;
    for (const Line& line : lines) {
        if (line.source.begin > pos) out.append(text.substr(pos, line.source.begin - pos));
        if (line.ellipsized) {
            AppendSource(out, text, line.cells);
        } else {
            out.append(text.substr(line.source.begin, line.source.end - line.source.begin));
        }
        pos = std::max(pos, line.source.end);
    }
    if (!truncated && pos < text.size()) out.append(text.substr(pos));
    return out;
}

void EmitLine(const Line& line, long long x, long long y, const TabRule& tabs, DrawTextLayout& out) {
    long long pen = 0;
    TextRun run;
    long long runStart = 0;
    auto flush = [&](long long end) {
        if (!run.text.empty()) {
            run.x = Clamp32(x + runStart);
            run.y = Clamp32(y);
            run.width = Clamp32(end - runStart);
            out.runs.push_back(std::move(run));
        }
        run = TextRun{};
    };
    for (const Cell& cell : line.cells) {
        const long long after = tabs.Next(pen, cell);
        if (tabs.expand && cell.ch == u'\t') {
            flush(pen);
            runStart = after;
        } else {
            if (cell.prefixed && !IsBreak(cell.ch) && cell.ch != u'\t') {
                out.underlines.push_back(PrefixUnderline{Clamp32(x + pen), Clamp32(y), cell.advance});
            }
            run.text += cell.ch;
        }
        pen = after;
    }
    flush(pen);
}

}  // namespace

DrawTextLayout LayoutDrawText(std::u16string_view text, const RECT& rect, UINT format,
                              const DRAWTEXTPARAMS* params, const TextMeasurer& measurer) {
    DrawTextLayout out;
    int tabChars = kDefaultTabChars;
    if (params != nullptr) {
        if (params->iTabLength > 0) tabChars = params->iTabLength;
    } else if (format & DT_TABSTOP) {
        // DrawTextW keeps the tab length in bits 8-15, so those bits are no flags here.
        const int fromFormat = static_cast<int>((format >> 8) & 0xFF);
        if (fromFormat > 0) tabChars = fromFormat;
        format &= ~0xFF00u;
    }
    const long long leftMargin = params != nullptr ? params->iLeftMargin : 0;
    const long long rightMargin = params != nullptr ? params->iRightMargin : 0;
    const bool singleLine = format & DT_SINGLELINE;
    const bool calc = format & DT_CALCRECT;
    const TabRule tabs{(format & DT_EXPANDTABS) != 0,
                       static_cast<long long>(tabChars) * std::max(0, measurer.AverageCharWidth())};
    const long long lineHeight = std::max(0, measurer.Height()) +
                                 ((format & DT_EXTERNALLEADING) ? std::max(0, measurer.ExternalLeading()) : 0);
    const long long left = static_cast<long long>(rect.left) + leftMargin;
    const long long right = static_cast<long long>(rect.right) - rightMargin;
    const long long width = right - left;

    const Cells cells = MakeCells(text, format, measurer);
    std::vector<Range> ranges;
    for (const Range& para : SplitParagraphs(cells, singleLine)) {
        if ((format & DT_WORDBREAK) && !singleLine) {
            WrapParagraph(cells, para, width, (format & DT_EDITCONTROL) != 0, tabs, ranges);
        } else {
            ranges.push_back(para);
        }
    }
    std::vector<Line> lines;
    lines.reserve(ranges.size());
    for (const Range& r : ranges) {
        Line line;
        line.cells.assign(cells.begin() + static_cast<std::ptrdiff_t>(r.begin),
                          cells.begin() + static_cast<std::ptrdiff_t>(r.end));
        line.source = SourceRange(cells, r, text.size());
        lines.push_back(std::move(line));
    }

    // An edit control shows no partly visible line below the first.
    bool truncated = false;
    out.lengthDrawn = static_cast<UINT>(text.size());
    if ((format & DT_EDITCONTROL) && !singleLine && !calc && lineHeight > 0) {
        const long long fit = std::max<long long>(1, (static_cast<long long>(rect.bottom) - rect.top) / lineHeight);
        if (static_cast<long long>(lines.size()) > fit) {
            out.lengthDrawn = static_cast<UINT>(lines[static_cast<std::size_t>(fit)].source.begin);
            lines.resize(static_cast<std::size_t>(fit));
            truncated = true;
        }
    } else if (!(format & DT_NOCLIP) && !calc) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (static_cast<long long>(rect.top) + static_cast<long long>(i) * lineHeight >= rect.bottom) {
                out.lengthDrawn = static_cast<UINT>(lines[i].source.begin);
                break;
            }
        }
    }

    // Ellipses: a path's middle or a line's end when the text's end does not fit; with
    // DT_WORD_ELLIPSIS, every line too wide.
    bool ellipsized = false;
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        std::vector<int> dotAdvance(1, 0);
        measurer.Advances(u".", dotAdvance);
        const Cell dot{u'.', std::clamp(dotAdvance[0], 0, 0xFFFF), -1, 0, false};
        const bool path = format & DT_PATH_ELLIPSIS;
        const bool endOnly = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) && !(format & DT_WORD_ELLIPSIS);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            if (endOnly && !last) continue;
            const bool force = last && truncated && (format & DT_END_ELLIPSIS);
            if (text::Ellipsize(lines[i].cells, width, path && !force, force, dot, tabs)) {
                lines[i].ellipsized = true;
                ellipsized = true;
            }
        }
    }
    if (ellipsized || truncated) {
        out.modifiedText = ModifiedText(text, lines, truncated);
        out.textModified = (format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
    }

    const long long textHeight = static_cast<long long>(lines.size()) * lineHeight;
    long long top = rect.top;
    long long height = textHeight;
    if (singleLine && !calc && (format & (DT_VCENTER | DT_BOTTOM))) {
        const long long boxHeight = static_cast<long long>(rect.bottom) - rect.top;
        top += (format & DT_VCENTER) ? (boxHeight - lineHeight) / 2 : boxHeight - lineHeight;
        height = top - rect.top + lineHeight;
    }

    long long widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const long long lineWidth = text::CellsWidth(line.cells, 0, line.cells.size(), tabs);
        widest = std::max(widest, lineWidth);
        long long x = left;
        if (format & DT_CENTER) {
            x = left + (width - lineWidth) / 2;
        } else if (format & DT_RIGHT) {
            x = right - lineWidth;
        }
        EmitLine(line, x, top + static_cast<long long>(i) * lineHeight, tabs, out);
    }

    out.height = Clamp32(height);
    out.rect = rect;
    if (calc) {
        out.rect.right = Clamp32(left + widest + rightMargin);
        out.rect.bottom = Clamp32(static_cast<long long>(rect.top) + textHeight);
    }
    out.clip = !(format & DT_NOCLIP);
    out.clipRect = rect;
    out.drawGlyphs = !calc && !(format & DT_PREFIXONLY);
    return out;
}

std::size_t WriteBackModifiedText(std::span<WCHAR> buffer, std::u16string_view modified) {
    const std::size_t n = std::min(modified.size(), buffer.size());
    std::copy_n(modified.begin(), n, buffer.begin());
    if (n < buffer.size()) buffer[n] = 0;
    return n;
}

}  // namespace win32::detail
