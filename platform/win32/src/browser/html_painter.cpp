/*
 * Shows an HTML page by acting as litehtml's container: litehtml parses and lays out, and calls
 * back here for fonts, text, images, borders, clipping and style sheets, which are done with GDI.
 * The order is Load, Layout, Draw; Draw does nothing without a document or while LaidOut is false.
 * Nothing is fetched here: an address the page needs is entered in resources and listed in
 * missing, and its content is used once the entry is marked as fetched. Frames, framesets and
 * images have their own element classes, which place frame boxes and give failed images a box with
 * their alt text.
 */
#include "html_painter.h"

#include <algorithm>
#include <cstring>

#include "win32/detail/bitmap_pixels.h"
#include "win32/bitmaps.h"
#include "win32/code_pages.h"
#include "win32/detail/browser_load.h"
#include "win32/detail/browser_url.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/raster_ops.h"
#include "win32/text_output.h"

namespace win32::detail {
namespace {
// The default presentation of the elements the browser knows; no script runs, so a
// <noscript> element shows.
const char kMasterCss[] = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frameset, h1, h2, h3, h4, h5, h6,
ol, p, ul, center, dir, hr, menu, pre, noscript { display: block }
li { display: list-item }
head, script, style, title, link, meta, noframes { display: none }
body { margin: 8px; font-family: "Times New Roman"; font-size: 16px }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold }
h4 { margin: 1.12em 0; font-weight: bold }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold }
p, blockquote, ul, ol, dl { margin: 1em 0 }
blockquote { margin-left: 40px; margin-right: 40px }
b, strong, th { font-weight: bold }
i, em, cite, var, address { font-style: italic }
pre, code, tt, kbd, samp { font-family: "Courier New" }
pre { white-space: pre }
u { text-decoration: underline }
s, strike, del { text-decoration: line-through }
small { font-size: .83em }
big { font-size: 1.17em }
center { text-align: center }
ul, ol { padding-left: 40px }
ul { list-style-type: disc }
ol { list-style-type: decimal }
dd { margin-left: 40px }
table { display: table; border-collapse: separate; border-spacing: 2px; text-align: left }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 1px; vertical-align: inherit }
th { text-align: center }
caption { display: table-caption; text-align: center }
a:link { color: #0000EE; text-decoration: underline; cursor: pointer }
a:visited { color: #551A8B; text-decoration: underline; cursor: pointer }
img { display: inline-block }
hr { border: 1px inset #808080; margin: .5em 0 }
iframe { display: inline-block; width: 300px; height: 150px }
frame { display: block }
)";

// Resources a page may ask for, and style sheets it may import (an import of itself would
// otherwise go on for ever).
constexpr std::size_t kMaxResources = 256;
constexpr int kMaxImports = 32;

COLORREF ToColorRef(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// The right and bottom edges are exclusive. Alpha 0 draws nothing, while any other alpha paints
// solid, because a COLORREF carries no transparency.
void Fill(HDC hdc, int l, int t, int r, int b, const litehtml::web_color& color) {
    if (color.alpha == 0 || r <= l || b <= t) return;
    RECT rc{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

// The first family of a CSS list, unquoted, with the generic families given faces the
// platform aliases.
std::u16string FaceOf(const char* families) {
    std::string s = families ? families : "";
    std::string first = s.substr(0, s.find(','));
    // Strips blanks and quotes from both ends, so 'Courier New', monospace gives Courier New. The
    // lower-cased copy is only for comparing; a real face name keeps its spelling.
    size_t b = first.find_first_not_of(" \t\"'");
    size_t e = first.find_last_not_of(" \t\"'");
    first = b == std::string::npos ? std::string() : first.substr(b, e - b + 1);
    std::string lower;
    for (char c : first) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower.empty() || lower == "serif") return u"Times New Roman";
    if (lower == "sans-serif") return u"Arial";
    if (lower == "monospace") return u"Courier New";
    if (lower == "cursive" || lower == "fantasy") return u"Comic Sans MS";
    return Utf8ToUtf16(first);
}
}  // namespace

// Measures first, then converts. Input that is empty or too long for the API's int length gives an
// empty string.
std::u16string Utf8ToUtf16(std::string_view s) {
    if (s.empty() || s.size() > 0x7FFFFFFF) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    if (s.empty() || s.size() > 0x3FFFFFFF) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// ---- frames ------------------------------------------------------------------------------------
namespace {
// A missing attribute is not a "no", so the border stays by default.
bool IsNo(const char* v) {
    if (v == nullptr) return false;
    std::string t = v;
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "0" || t == "no";
}

// Also trims white space and takes null as empty, so attribute values can be compared directly.
std::string Lowered(const char* v) {
    std::string t = v ? v : "";
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t b = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
}
}  // namespace

FrameElement::FrameElement(const std::shared_ptr<litehtml::document>& doc) : litehtml::html_tag(doc) {}

// Turns the width, height and border attributes into style properties, so litehtml lays the frame
// out like any styled box.
void FrameElement::parse_attributes() {
    if (const char* w = get_attr("width")) m_style.add_property("width", w, nullptr, false, this);
    if (const char* h = get_attr("height")) m_style.add_property("height", h, nullptr, false, this);
    // frameborder="0" (on the frame or the framesets around it) or border="0" takes the edge away.
    bool noBorder = IsNo(get_attr("frameborder"));
    // Climbs through the enclosing framesets only when the frame has no frameborder of its own.
    // The nearest frameset with frameborder or border decides, frameborder first. The climb ends
    // at the first parent that is not a frameset, so an iframe in a body depends on its own
    // attribute alone.
    for (auto p = parent(); p && !noBorder && !get_attr("frameborder"); p = p->parent()) {
        const char* tag = p->get_tagName();
        if (tag == nullptr || std::strcmp(tag, "frameset") != 0) break;
        if (p->get_attr("frameborder")) noBorder = IsNo(p->get_attr("frameborder"));
        else if (p->get_attr("border")) noBorder = IsNo(p->get_attr("border"));
        if (p->get_attr("frameborder") || p->get_attr("border")) break;
    }
    // The edge is a presentational hint: the page's own style may replace it.
    if (!noBorder) m_style.add_property("border", "2px inset #808080", nullptr, false, this);
    litehtml::html_tag::parse_attributes();
}

// The id is used only when there is no name attribute at all; an empty name stays empty.
std::u16string FrameElement::Name() const {
    const char* n = get_attr("name");
    if (n == nullptr) n = get_attr("id");
    return n ? Utf8ToUtf16(n) : std::u16string();
}

std::u16string FrameElement::Source() const {
    const char* s = get_attr("src");
    return s ? Utf8ToUtf16(s) : std::u16string();
}

// Anything but "no" and "yes", a missing attribute included, counts as "auto".
std::string FrameElement::Scrolling() const {
    std::string v = Lowered(get_attr("scrolling"));
    return v == "no" || v == "yes" ? v : "auto";
}

// Takes the outer box and stores the content box in m_pos. calc_outlines has to run first, since
// the content margins come from it. With a 2 px border and no margin or padding, a width of 100
// leaves 96, starting 2 further right; a box too small for its edges ends at 0, not below.
void FrameElement::Place(int x, int y, int w, int h) {
    calc_outlines(std::max(0, w));
    m_pos.x = x + content_margins_left();
    m_pos.y = y + content_margins_top();
    m_pos.width = std::max(0, w - content_margins_left() - content_margins_right());
    m_pos.height = std::max(0, h - content_margins_top() - content_margins_bottom());
}

FramesetElement::FramesetElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter)
    : litehtml::html_tag(doc), m_painter(painter) {}

// The outermost frameset fills the viewport whatever its content, so its height comes from the
// painter's height less y. Layout must therefore store the new size before it renders the
// document.
int FramesetElement::render(int x, int y, int max_width, bool) {
    calc_outlines(max_width);
    m_pos.x = x + content_margins_left();
    m_pos.y = y + content_margins_top();
    m_pos.width = std::max(0, max_width - content_margins_left() - content_margins_right());
    m_pos.height = std::max(0, m_painter->height - y - content_margins_top() - content_margins_bottom());
    Arrange();
    return max_width;
}

// Used for a frameset nested in another: it gets its cell from the parent's Arrange and then
// divides that among its own children, and so on down the tree.
void FramesetElement::Place(int x, int y, int w, int h) {
    calc_outlines(std::max(0, w));
    m_pos.x = x + content_margins_left();
    m_pos.y = y + content_margins_top();
    m_pos.width = std::max(0, w - content_margins_left() - content_margins_right());
    m_pos.height = std::max(0, h - content_margins_top() - content_margins_bottom());
    Arrange();
}

void FramesetElement::Arrange() {
    const char* rowList = get_attr("rows");
    const char* colList = get_attr("cols");
    // A missing rows or cols attribute is passed on as an empty list. The division below needs at
    // least one column back.
    std::vector<int> rows = FrameTrackSizes(rowList ? rowList : "", m_pos.height);
    std::vector<int> cols = FrameTrackSizes(colList ? colList : "", m_pos.width);
    size_t cell = 0;
    for (const auto& child : m_children) {
        auto* frame = dynamic_cast<FrameElement*>(child.get());
        auto* frameset = dynamic_cast<FramesetElement*>(child.get());
        // Text and other elements between the frames take up no cell.
        if (frame == nullptr && frameset == nullptr) continue;
        int x = 0, y = 0, w = 0, h = 0;
        // Cells run row by row; frames beyond the last cell are not shown.
        size_t r = cell / cols.size(), c = cell % cols.size();
        // With two columns, cell 3 is row 1, column 1, and so starts at cols[0], rows[0]. A frame
        // past the last row is still placed, with size 0, so it does not keep an earlier position.
        if (r < rows.size()) {
            for (size_t k = 0; k < c; ++k) x += cols[k];
            for (size_t k = 0; k < r; ++k) y += rows[k];
            w = cols[c];
            h = rows[r];
        }
        ++cell;
        if (frame) frame->Place(x, y, w, h);
        else frameset->Place(x, y, w, h);
    }
}

// ---- images --------------------------------------------------------------------------------------
ImageElement::ImageElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter)
    : litehtml::el_image(doc), m_painter(painter) {}

// An image with no address has failed from the start. One still being fetched has not, so no alt
// box flashes up while the page loads.
bool ImageElement::Failed() const {
    const char* src = get_attr("src");
    if (src == nullptr || *src == 0) return true;
    return m_painter->ImageFailed(m_painter->Resolve(src, nullptr));
}

// Without alt text the box is 24 by 24. With it there are 8 extra pixels each way, 4 on each side,
// matching the offset at which DrawAltBox writes.
litehtml::size ImageElement::AltSize() {
    const char* alt = get_attr("alt");
    litehtml::size sz;
    if (alt == nullptr || *alt == 0) {
        sz.width = 24;
        sz.height = 24;
        return sz;
    }
    litehtml::font_metrics fm;
    litehtml::uint_ptr font = get_font(&fm);
    sz.width = m_painter->text_width(alt, font) + 8;
    sz.height = fm.height + 8;
    return sz;
}

// A working image is left to litehtml. A failed one has no picture to take a size from, so its box
// is worked out here from the style or, where that says nothing, from AltSize.
int ImageElement::render(int x, int y, int max_width, bool second_pass) {
    if (!Failed()) return litehtml::el_image::render(x, y, max_width, second_pass);
    calc_outlines(max_width);
    m_pos.move_to(x, y);
    litehtml::size natural = AltSize();
    // A percentage is taken of the available width: 50% of 400 gives 200.
    m_pos.width = m_css_width.is_predefined() ? natural.width : m_css_width.calc_percent(max_width);
    int h = 0;
    // If the style's height cannot be resolved, the natural height is used.
    m_pos.height = !m_css_height.is_predefined() && get_predefined_height(h) ? h : natural.height;
    // Settles automatic margins, which the content margins read below include, so it has to come
    // before them.
    calc_auto_margins(max_width);
    m_pos.x += content_margins_left();
    m_pos.y += content_margins_top();
    return m_pos.width + content_margins_left() + content_margins_right();
}

// Only sizes in pixels override the alt box here; with other units its natural size stands.
void ImageElement::get_content_size(litehtml::size& sz, int max_width) {
    if (!Failed()) {
        litehtml::el_image::get_content_size(sz, max_width);
        return;
    }
    sz = AltSize();
    if (!m_css_width.is_predefined() && m_css_width.units() == litehtml::css_units_px)
        sz.width = static_cast<int>(m_css_width.val());
    if (!m_css_height.is_predefined() && m_css_height.units() == litehtml::css_units_px)
        sz.height = static_cast<int>(m_css_height.val());
}

void ImageElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    // The base class draws first, so the alt box lies on top of the element's background.
    litehtml::el_image::draw(hdc, x, y, clip);
    if (!Failed()) return;
    // m_pos is relative to the parent; x and y bring it into the coordinates of the drawing, where
    // the clip is too.
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y;
    if (!pos.does_intersect(clip)) return;
    const char* alt = get_attr("alt");
    m_painter->DrawAltBox(reinterpret_cast<HDC>(hdc), pos, Utf8ToUtf16(alt ? alt : ""),
                          reinterpret_cast<HFONT>(get_font()));
}

// ---- the painter ---------------------------------------------------------------------------------
HtmlPainter::HtmlPainter() {
    // A memory context used only for measuring, so text can be measured when nothing is being
    // drawn.
    m_measure = CreateCompatibleDC(nullptr);
    m_context.load_master_stylesheet(kMasterCss);
}

// The document hands its fonts back through delete_font when it is destroyed, so it has to go
// while this object is still whole.
HtmlPainter::~HtmlPainter() {
    Clear();
    if (m_measure) DeleteDC(m_measure);
}

// Drops what belongs to one page but keeps resources, so a page that is loaded again finds what
// has already been fetched; ClearResources empties those. A laid-out size of -1 matches no real
// size and makes the next Layout run.
void HtmlPainter::Clear() {
    frames.clear();
    m_document.reset();
    title.clear();
    cursor.clear();
    missing.clear();
    m_frameset = false;
    m_laidOutWidth = -1;
    m_laidOutHeight = -1;
}

void HtmlPainter::ClearResources() { resources.clear(); }

// Parsing already calls back for the base address, images, style sheets and elements, so all state
// must be reset before createFromString. m_location stays the page's own address, while m_base may
// be changed by a <base> tag.
void HtmlPainter::Load(const std::string& utf8, const std::u16string& location) {
    Clear();
    m_location = location;
    m_base = location;
    m_imports = 0;
    m_document = litehtml::document::createFromString(utf8.c_str(), this, &m_context);
}

void HtmlPainter::Layout(int w, int h, bool force) {
    // The size is stored even when there is no document or nothing to redo, because the callbacks
    // and the frameset read it.
    width = w;
    height = h;
    // An unchanged size is skipped unless forced; a forced pass is needed when something else has
    // changed, such as an image whose size has become known.
    if (!m_document || (!force && w == m_laidOutWidth && h == m_laidOutHeight)) return;
    m_laidOutWidth = w;
    m_laidOutHeight = h;
    m_document->render(w > 0 ? w : 1);
}

int HtmlPainter::ContentHeight() const { return m_document ? m_document->height() : 0; }

void HtmlPainter::Draw(HDC hdc, int x, int y, const RECT& clip) {
    if (!m_document || !LaidOut()) return;
    // The callbacks made during the draw read these two: set_clip and del_clip work on this
    // context, and DrawImage composes no more than the clip shows.
    m_drawing = hdc;
    m_drawClip = clip;
    litehtml::position c(clip.left - x, clip.top - y, clip.right - clip.left, clip.bottom - clip.top);
    // litehtml's clip is in the drawing's coordinates: only boxes meeting it are drawn.
    c.x = clip.left;
    c.y = clip.top;
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(hdc), x, y, &c);
    // Undoes any clip still open, newest first, so the caller gets the context back with its own
    // clipping.
    while (!m_clipSaves.empty()) {
        RestoreDC(hdc, m_clipSaves.back());
        m_clipSaves.pop_back();
    }
    // Outside a draw, set_clip and del_clip do nothing.
    m_drawing = nullptr;
}

// Builds a GDI font from the CSS values and, if asked, reports its metrics. The handle goes to
// litehtml as a number and comes back in delete_font, which frees it.
litehtml::uint_ptr HtmlPainter::create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                            unsigned int decoration, litehtml::font_metrics* fm) {
    LOGFONTW lf{};
    // A negative height asks for the height of the characters and not of the whole line cell,
    // which is what a CSS font size means. A size of 0 or less becomes 16, the default size below.
    lf.lfHeight = -(size > 0 ? size : 16);
    lf.lfWeight = weight;
    lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    lf.lfCharSet = 1;  // DEFAULT_CHARSET
    std::u16string face = FaceOf(faceName);
    // The field holds LF_FACESIZE units including the terminator, so a longer name is cut.
    size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    face.copy(lf.lfFaceName, n);
    lf.lfFaceName[n] = 0;
    HFONT font = CreateFontIndirectW(&lf);
    if (fm != nullptr) {
        HGDIOBJ old = SelectObject(m_measure, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(m_measure, &tm);
        SIZE x{};
        GetTextExtentPoint32W(m_measure, u"x", 1, &x);
        // The old font goes back in, because a font cannot be deleted properly while it is
        // selected in a context.
        SelectObject(m_measure, old);
        fm->ascent = tm.tmAscent;
        fm->descent = tm.tmDescent;
        fm->height = tm.tmHeight;
        // An estimate: an ascent of 15 gives an x-height of 7.
        fm->x_height = tm.tmAscent / 2;
        // Spaces have to be drawn under a decoration, or the line would break between words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void HtmlPainter::delete_font(litehtml::uint_ptr hFont) { DeleteObject(reinterpret_cast<HGDIOBJ>(hFont)); }

// Measured on the memory context, with the same conversion to UTF-16 that draw_text uses, so
// measured and drawn text agree. Null counts as empty.
int HtmlPainter::text_width(const char* text, litehtml::uint_ptr hFont) {
    std::u16string w = Utf8ToUtf16(text ? text : "");
    HGDIOBJ old = SelectObject(m_measure, reinterpret_cast<HGDIOBJ>(hFont));
    SIZE size{};
    GetTextExtentPoint32W(m_measure, w.c_str(), static_cast<int>(w.size()), &size);
    SelectObject(m_measure, old);
    return size.cx;
}

void HtmlPainter::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont,
                            litehtml::web_color color, const litehtml::position& pos) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    std::u16string w = Utf8ToUtf16(text ? text : "");
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(hFont));
    // Keeps the background already painted behind the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(color));
    TextOutW(dc, pos.x, pos.y, w.c_str(), static_cast<int>(w.size()));
    SelectObject(dc, old);
}

// Assumes 96 dots per inch, as get_media_features reports. 12 pt gives 16; the division rounds
// down, so 10 pt gives 13.
int HtmlPainter::pt_to_px(int pt) const { return pt * 96 / 72; }
int HtmlPainter::get_default_font_size() const { return 16; }
const char* HtmlPainter::get_default_font_name() const { return "Times New Roman"; }

// Draws a filled square whatever the marker's type. It is half as wide as the marker's box, at
// least 2, and centred: a box 8 wide at x 10 gives a square 4 wide at 12.
void HtmlPainter::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    const auto& p = marker.pos;
    int s = std::max(2, p.width / 2);
    int l = p.x + (p.width - s) / 2, t = p.y + (p.height - s) / 2;
    Fill(reinterpret_cast<HDC>(hdc), l, t, l + s, t + s, marker.color);
}

std::u16string HtmlPainter::Resolve(const char* src, const char* baseurl) const {
    // An @import may give its address quoted.
    std::string text = src ? src : "";
    size_t b = text.find_first_not_of(" \t\r\n\"'"), e = text.find_last_not_of(" \t\r\n\"'");
    if (b == std::string::npos) return {};
    text = text.substr(b, e - b + 1);
    // An address inside a style sheet comes with the sheet's own address and is resolved against
    // that; otherwise the page's base applies.
    std::u16string base = baseurl && *baseurl ? Utf8ToUtf16(baseurl) : m_base;
    return ResolveUrl(base, Utf8ToUtf16(text));
}

// Returns the entry for an address, creating it on first use. An address is put in missing only
// when its entry is created, so asking again does not list it a second time. An empty address
// gives null.
PageResource* HtmlPainter::Request(const std::u16string& url) {
    if (url.empty()) return nullptr;
    auto it = resources.find(url);
    if (it != resources.end()) return &it->second;
    // The new entry is counted too: the 256th is still queued, while the 257th is marked as
    // fetched at once.
    PageResource& r = resources[url];
    // Past the bound a resource fails without being fetched.
    if (resources.size() > kMaxResources) r.fetched = true;
    else missing.push_back(url);
    return &r;
}

// Returns null for an image that was not requested, is not yet here, failed to load or cannot be
// decoded. The pointer leads into resources, so it must not be kept past ClearResources.
const PageImage* HtmlPainter::ImageAt(const std::u16string& url) {
    auto it = resources.find(url);
    if (it == resources.end() || !it->second.fetched || !it->second.ok) return nullptr;
    PageResource& r = it->second;
    // Decoding happens once, on first use. The flag is set beforehand, so bad data is not tried
    // again, and the raw bytes are released because only the decoded image is needed from then on.
    if (!r.decoded) {
        r.decoded = true;
        r.image = DecodePageImage(r.body, r.contentType);
        r.body.clear();
        r.body.shrink_to_fit();
    }
    return r.image ? &*r.image : nullptr;
}

// An unknown address or one still being fetched is not a failure; one that arrived but gives no
// image is.
bool HtmlPainter::ImageFailed(const std::u16string& url) {
    auto it = resources.find(url);
    if (it == resources.end()) return false;
    return it->second.fetched && ImageAt(url) == nullptr;
}

// Only records the wish. Until the data is there get_image_size reports 0 by 0, so the page needs
// another layout afterwards.
void HtmlPainter::load_image(const char* src, const char* baseurl, bool) { Request(Resolve(src, baseurl)); }

void HtmlPainter::get_image_size(const char* src, const char* baseurl, litehtml::size& sz) {
    const PageImage* image = ImageAt(Resolve(src, baseurl));
    sz.width = image ? image->width : 0;
    sz.height = image ? image->height : 0;
}

void HtmlPainter::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    const auto& b = bg.clip_box;
    // The colour goes first and shows through transparent parts of the image, or alone while there
    // is no image.
    Fill(reinterpret_cast<HDC>(hdc), b.x, b.y, b.x + b.width, b.y + b.height, bg.color);
    if (bg.image.empty()) return;
    if (const PageImage* image = ImageAt(Resolve(bg.image.c_str(), bg.baseurl.c_str())))
        DrawImage(reinterpret_cast<HDC>(hdc), *image, bg);
}

// The image scaled to its paint size and repeated as asked, composed for the visible part
// of its box only and blended in one call.
void HtmlPainter::DrawImage(HDC hdc, const PageImage& image, const litehtml::background_paint& bg) {
    const int tw = bg.image_size.width, th = bg.image_size.height;
    if (tw <= 0 || th <= 0 || image.width <= 0 || image.height <= 0) return;
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // Cuts the box to the visible part, so a large background costs only what is seen. The sums
    // are 64-bit, because x plus width could overflow an int.
    long long l = std::max<long long>(bg.clip_box.x, m_drawClip.left);
    long long t = std::max<long long>(bg.clip_box.y, m_drawClip.top);
    long long r = std::min<long long>(static_cast<long long>(bg.clip_box.x) + bg.clip_box.width, m_drawClip.right);
    long long b = std::min<long long>(static_cast<long long>(bg.clip_box.y) + bg.clip_box.height, m_drawClip.bottom);
    // Without repetition in a direction, the area shrinks to the single copy of the image.
    if (!repeatX) {
        l = std::max<long long>(l, bg.position_x);
        r = std::min<long long>(r, static_cast<long long>(bg.position_x) + tw);
    }
    if (!repeatY) {
        t = std::max<long long>(t, bg.position_y);
        b = std::min<long long>(b, static_cast<long long>(bg.position_y) + th);
    }
    // Nothing is drawn for an empty area or one above 16,777,216 pixels; 4096 by 4096 is just
    // allowed.
    if (r <= l || b <= t || (r - l) * (b - t) > (1ll << 24)) return;
    const int w = static_cast<int>(r - l), h = static_cast<int>(b - t);
    DWORD* out = nullptr;
    HBITMAP section = CreateTopDownSection(nullptr, w, h, &out);
    if (!section) return;
    // The % operator keeps the sign, so it is corrected: -3 in a tile of 10 gives 7. That makes
    // pixels left of or above the image's origin fall into the tile before it.
    auto wrap = [](long long v, long long n) { return ((v % n) + n) % n; };
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        long long u = wrap(l + x - bg.position_x, tw);
        // Nearest-pixel scaling, worked out once for all rows: position 50 of a 100 wide tile
        // reads column 10 of a 20 wide image. As u is below tw, the column stays inside the image.
        columns[static_cast<size_t>(x)] = static_cast<int>(u * image.width / tw);
    }
    for (int y = 0; y < h; ++y) {
        long long v = wrap(t + y - bg.position_y, th);
        // The pixels are stored row after row, image.width to a row without padding.
        const DWORD* row = image.pixels.data() + static_cast<size_t>(v * image.height / th) * static_cast<size_t>(image.width);
        DWORD* dst = out + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) dst[x] = row[columns[static_cast<size_t>(x)]];
    }
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, section);
    // Uses the alpha of each pixel at full overall strength. AlphaBlend expects the colours to be
    // premultiplied by that alpha already.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(hdc, static_cast<int>(l), static_cast<int>(t), w, h, mem, 0, 0, w, h, blend);
    // The bitmap has to leave the context before either is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(section);
}

void HtmlPainter::DrawAltBox(HDC hdc, const litehtml::position& box, const std::u16string& alt, HFONT font) {
    if (box.width <= 0 || box.height <= 0) return;
    RECT rc{box.x, box.y, box.x + box.width, box.y + box.height};
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT);
    if (alt.empty()) return;
    // The saved state takes back the clip, the text colour and the background mode, so later
    // drawing is unaffected.
    int saved = SaveDC(hdc);
    // Keeps long text off the 2 px sunken edge; the text itself starts 4 px in.
    IntersectClipRect(hdc, rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    TextOutW(hdc, rc.left + 4, rc.top + 4, alt.c_str(), static_cast<int>(alt.size()));
    if (font) SelectObject(hdc, old);
    RestoreDC(hdc, saved);
}

void HtmlPainter::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                               const litehtml::position& p, bool) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    // A border with a width may still have a style that hides it, so both are tested.
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    // Inset and outset borders take the classic two-tone look.
    auto shade = [](const litehtml::border& b, bool darkSide) {
        litehtml::web_color c = b.color;
        if (b.style == litehtml::border_style_inset || b.style == litehtml::border_style_outset) {
            // An inset box is grey at the top and left and white at the bottom and right, as if
            // lit from the top left; an outset one is the other way round. Both ignore the
            // border's own colour.
            bool dark = (b.style == litehtml::border_style_inset) == darkSide;
            c = dark ? litehtml::web_color(128, 128, 128) : litehtml::web_color(255, 255, 255);
        }
        return c;
    };
    // Each side is a filled bar along the full length of the box, so where two meet in a corner
    // the one drawn later wins: right and bottom cover top and left. Dotted, dashed and similar
    // styles come out solid.
    if (visible(borders.top)) Fill(dc, p.x, p.y, p.x + p.width, p.y + borders.top.width, shade(borders.top, true));
    if (visible(borders.left)) Fill(dc, p.x, p.y, p.x + borders.left.width, p.y + p.height, shade(borders.left, true));
    if (visible(borders.bottom))
        Fill(dc, p.x, p.y + p.height - borders.bottom.width, p.x + p.width, p.y + p.height, shade(borders.bottom, false));
    if (visible(borders.right))
        Fill(dc, p.x + p.width - borders.right.width, p.y, p.x + p.width, p.y + p.height, shade(borders.right, false));
}

void HtmlPainter::set_caption(const char* caption) { title = Utf8ToUtf16(caption ? caption : ""); }
void HtmlPainter::set_base_url(const char* base) {
    // Resolved against the page's own address and not the current base, so a second <base> does
    // not build on the first.
    if (base && *base) m_base = ResolveUrl(m_location, Utf8ToUtf16(base));
}

// rel="stylesheet" as written is litehtml's own; other spellings of it come here.
void HtmlPainter::link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) {
    if (!doc || !el) return;
    const char* rel = el->get_attr("rel");
    const char* href = el->get_attr("href");
    // The exact spelling returns here, or that sheet would be added twice. rel="StyleSheet" goes
    // on.
    if (rel == nullptr || std::strcmp(rel, "stylesheet") == 0 || Lowered(rel) != "stylesheet") return;
    if (href == nullptr || *href == 0) return;
    litehtml::tstring text, base;
    // While the sheet is not yet fetched, this only requests it and leaves the text empty. It then
    // takes effect when the page is loaded again with the resource present.
    import_css(text, href, base);
    if (!text.empty()) doc->add_stylesheet(text.c_str(), base.c_str(), el->get_attr("media"));
}

// Passes the address on as received; resolving it is left to the receiver of onLink. A link
// without a target gives an empty string.
void HtmlPainter::on_anchor_click(const char* url, const litehtml::element::ptr& el) {
    if (!onLink || url == nullptr) return;
    const char* target = el ? el->get_attr("target") : nullptr;
    onLink(Utf8ToUtf16(url), target ? Utf8ToUtf16(target) : std::u16string());
}

void HtmlPainter::set_cursor(const char* c) { cursor = c ? c : ""; }

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters stay intact. Other
// transforms leave the text as it is.
void HtmlPainter::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    for (auto& c : text) {
        if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
}

// Linked and imported style sheets come from the page's resources; relative addresses in
// them resolve against the sheet's own.
void HtmlPainter::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    // Counts calls since Load, so 32 go through and the 33rd returns with no text. That is what
    // ends a chain of sheets importing each other.
    if (++m_imports > kMaxImports) return;
    std::u16string address = Resolve(url.c_str(), baseurl.c_str());
    PageResource* r = Request(address);
    if (r == nullptr) return;
    // From here on, addresses inside the sheet are resolved against the sheet's own, also when its
    // text has not arrived yet.
    baseurl = Utf16ToUtf8(address);
    if (r->fetched && r->ok) text = DecodeStyleSheet(r->body, r->contentType);
}

// Saves the state before narrowing the clip, so nested clips intersect and del_clip returns
// exactly to the one before. Rounded corners are clipped as plain rectangles.
void HtmlPainter::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    if (m_drawing == nullptr) return;
    m_clipSaves.push_back(SaveDC(m_drawing));
    IntersectClipRect(m_drawing, pos.x, pos.y, pos.x + pos.width, pos.y + pos.height);
}

void HtmlPainter::del_clip() {
    if (m_drawing == nullptr || m_clipSaves.empty()) return;
    RestoreDC(m_drawing, m_clipSaves.back());
    m_clipSaves.pop_back();
}

void HtmlPainter::get_client_rect(litehtml::position& client) const {
    client.x = 0;
    client.y = 0;
    client.width = width;
    client.height = height;
}

// Supplies this file's own classes for frames, framesets and images; null tells litehtml to create
// its standard element. Frames are also collected in the order they are created, and a frameset
// marks the page as a frame page.
std::shared_ptr<litehtml::element> HtmlPainter::create_element(const char* tag_name, const litehtml::string_map&,
                                                               const std::shared_ptr<litehtml::document>& doc) {
    std::string tag = tag_name ? tag_name : "";
    if (tag == "iframe" || tag == "frame") {
        auto frame = std::make_shared<FrameElement>(doc);
        frames.push_back(frame);
        return frame;
    }
    if (tag == "frameset") {
        m_frameset = true;
        return std::make_shared<FramesetElement>(doc, this);
    }
    if (tag == "img") return std::make_shared<ImageElement>(doc, this);
    return nullptr;
}

void HtmlPainter::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = width;
    // The page may be parsed before Layout has given a height, so media queries then see 600.
    media.height = height > 0 ? height : 600;
    media.device_width = 1280;
    media.device_height = 1024;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HtmlPainter::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture = "";
}

}  // namespace win32::detail
