#include "html_painter.h"

#include "win32/code_pages.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace win32::detail {
namespace {
// The default presentation of the elements the browser knows; no script runs, so a
// <noscript> element shows.
const char kMasterCss[] = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, noscript { display: block }
li { display: list-item }
head, script, style, title, link, meta { display: none }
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
iframe { display: inline-block; width: 300px; height: 150px; border: 2px inset #808080 }
frame { display: block; width: 100%; height: 300px }
)";

COLORREF ToColorRef(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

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
FrameElement::FrameElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter)
    : litehtml::html_tag(doc), m_painter(painter) {}

void FrameElement::parse_attributes() {
    if (const char* w = get_attr("width")) m_style.add_property("width", w, nullptr, false, this);
    if (const char* h = get_attr("height")) m_style.add_property("height", h, nullptr, false, this);
    litehtml::html_tag::parse_attributes();
}

void FrameElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    litehtml::html_tag::draw(hdc, x, y, clip);
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y;
    drawn = pos;
    if (m_painter->drawFrame) m_painter->drawFrame(*this, reinterpret_cast<HDC>(hdc), pos);
}

std::u16string FrameElement::Name() const {
    const char* n = get_attr("name");
    if (n == nullptr) n = get_attr("id");
    return n ? Utf8ToUtf16(n) : std::u16string();
}

std::u16string FrameElement::Source() const {
    const char* s = get_attr("src");
    return s ? Utf8ToUtf16(s) : std::u16string();
}

// ---- the painter ---------------------------------------------------------------------------------
HtmlPainter::HtmlPainter() {
    m_measure = CreateCompatibleDC(nullptr);
    m_context.load_master_stylesheet(kMasterCss);
}

HtmlPainter::~HtmlPainter() {
    Clear();
    if (m_measure) DeleteDC(m_measure);
}

void HtmlPainter::Clear() {
    frames.clear();
    m_document.reset();
    title.clear();
    cursor.clear();
    m_laidOutWidth = -1;
}

void HtmlPainter::Load(const std::string& utf8) {
    Clear();
    m_document = litehtml::document::createFromString(utf8.c_str(), this, &m_context);
}

void HtmlPainter::Layout(int w, bool force) {
    width = w;
    if (!m_document || (!force && w == m_laidOutWidth)) return;
    m_laidOutWidth = w;
    m_document->render(w > 0 ? w : 1);
}

int HtmlPainter::ContentHeight() const { return m_document ? m_document->height() : 0; }

void HtmlPainter::Draw(HDC hdc, int x, int y, const RECT& clip) {
    if (!m_document) return;
    m_drawing = hdc;
    litehtml::position c(clip.left - x, clip.top - y, clip.right - clip.left, clip.bottom - clip.top);
    // litehtml's clip is in the drawing's coordinates: only boxes meeting it are drawn.
    c.x = clip.left;
    c.y = clip.top;
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(hdc), x, y, &c);
    while (!m_clipSaves.empty()) {
        RestoreDC(hdc, m_clipSaves.back());
        m_clipSaves.pop_back();
    }
    m_drawing = nullptr;
}

litehtml::uint_ptr HtmlPainter::create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                            unsigned int decoration, litehtml::font_metrics* fm) {
    LOGFONTW lf{};
    lf.lfHeight = -(size > 0 ? size : 16);
    lf.lfWeight = weight;
    lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    lf.lfCharSet = 1;  // DEFAULT_CHARSET
    std::u16string face = FaceOf(faceName);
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
        SelectObject(m_measure, old);
        fm->ascent = tm.tmAscent;
        fm->descent = tm.tmDescent;
        fm->height = tm.tmHeight;
        fm->x_height = tm.tmAscent / 2;
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void HtmlPainter::delete_font(litehtml::uint_ptr hFont) { DeleteObject(reinterpret_cast<HGDIOBJ>(hFont)); }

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
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(color));
    TextOutW(dc, pos.x, pos.y, w.c_str(), static_cast<int>(w.size()));
    SelectObject(dc, old);
}

int HtmlPainter::pt_to_px(int pt) const { return pt * 96 / 72; }
int HtmlPainter::get_default_font_size() const { return 16; }
const char* HtmlPainter::get_default_font_name() const { return "Times New Roman"; }

void HtmlPainter::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    const auto& p = marker.pos;
    int s = std::max(2, p.width / 2);
    int l = p.x + (p.width - s) / 2, t = p.y + (p.height - s) / 2;
    Fill(reinterpret_cast<HDC>(hdc), l, t, l + s, t + s, marker.color);
}

// Images are not fetched: they keep the size their attributes or styles give.
void HtmlPainter::load_image(const char*, const char*, bool) {}
void HtmlPainter::get_image_size(const char*, const char*, litehtml::size& sz) {
    sz.width = 0;
    sz.height = 0;
}

void HtmlPainter::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    const auto& b = bg.clip_box;
    Fill(reinterpret_cast<HDC>(hdc), b.x, b.y, b.x + b.width, b.y + b.height, bg.color);
}

void HtmlPainter::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                               const litehtml::position& p, bool) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    // Inset and outset borders take the classic two-tone look.
    auto shade = [](const litehtml::border& b, bool darkSide) {
        litehtml::web_color c = b.color;
        if (b.style == litehtml::border_style_inset || b.style == litehtml::border_style_outset) {
            bool dark = (b.style == litehtml::border_style_inset) == darkSide;
            c = dark ? litehtml::web_color(128, 128, 128) : litehtml::web_color(255, 255, 255);
        }
        return c;
    };
    if (visible(borders.top)) Fill(dc, p.x, p.y, p.x + p.width, p.y + borders.top.width, shade(borders.top, true));
    if (visible(borders.left)) Fill(dc, p.x, p.y, p.x + borders.left.width, p.y + p.height, shade(borders.left, true));
    if (visible(borders.bottom))
        Fill(dc, p.x, p.y + p.height - borders.bottom.width, p.x + p.width, p.y + p.height, shade(borders.bottom, false));
    if (visible(borders.right))
        Fill(dc, p.x + p.width - borders.right.width, p.y, p.x + p.width, p.y + p.height, shade(borders.right, false));
}

void HtmlPainter::set_caption(const char* caption) { title = Utf8ToUtf16(caption ? caption : ""); }
void HtmlPainter::set_base_url(const char*) {}
void HtmlPainter::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlPainter::on_anchor_click(const char* url, const litehtml::element::ptr& el) {
    if (!onLink || url == nullptr) return;
    const char* target = el ? el->get_attr("target") : nullptr;
    onLink(Utf8ToUtf16(url), target ? Utf8ToUtf16(target) : std::u16string());
}

void HtmlPainter::set_cursor(const char* c) { cursor = c ? c : ""; }

void HtmlPainter::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    for (auto& c : text) {
        if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
}

// Linked style sheets are not fetched; the document's own <style> elements apply.
void HtmlPainter::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) {}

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
    client.height = 0;
}

std::shared_ptr<litehtml::element> HtmlPainter::create_element(const char* tag_name, const litehtml::string_map&,
                                                               const std::shared_ptr<litehtml::document>& doc) {
    std::string tag = tag_name ? tag_name : "";
    if (tag == "iframe" || tag == "frame") {
        auto frame = std::make_shared<FrameElement>(doc, this);
        frames.push_back(frame);
        return frame;
    }
    return nullptr;
}

void HtmlPainter::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = width;
    media.height = 600;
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
