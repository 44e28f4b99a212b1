// The document container that lays litehtml documents out and draws them with the
// platform's fonts and device contexts. Frames (<iframe>, <frame>) are boxes whose browser
// objects show in windows of their own; a <frameset> divides its box by its rows and cols.
// Linked style sheets and images are resources of the page: a first parse lists those it
// asks for, the browser fetches them, and the page is parsed again with them at hand.
#pragma once

#include <litehtml.h>
#include <litehtml/el_image.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win32/detail/browser_page.h"
#include "win32/gdi.h"

namespace win32::detail {

class HtmlPainter;

// A frame's box: where its browser object's window goes.
class FrameElement : public litehtml::html_tag {
public:
    explicit FrameElement(const std::shared_ptr<litehtml::document>& doc);
    void parse_attributes() override;

    std::u16string Name() const;
    std::u16string Source() const;
    // "no" (never), "yes" (always) or "auto" (when the page is taller than the frame).
    std::string Scrolling() const;
    // A frameset's cell, in its parent's content coordinates: the frame's border lies inside.
    void Place(int x, int y, int width, int height);
    void* owner = nullptr;  // the frame's browser object, set by the page's
};

// <frameset rows cols>: its frames and nested framesets fill the cells row by row; the
// outermost one fills the view.
class FramesetElement : public litehtml::html_tag {
public:
    FramesetElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter);
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void Place(int x, int y, int width, int height);

private:
    void Arrange();
    HtmlPainter* m_painter;
};

// <img>: an image that failed shows its alternative text in a sunken box of the size its
// attributes give (or one fitting the text).
class ImageElement : public litehtml::el_image {
public:
    ImageElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter);
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void get_content_size(litehtml::size& sz, int max_width) override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

private:
    bool Failed() const;
    litehtml::size AltSize();
    HtmlPainter* m_painter;
};

// A style sheet or image of the page by its address.
struct PageResource {
    bool fetched = false;
    bool ok = false;
    std::string body;
    std::string contentType;
    bool decoded = false;
    std::optional<PageImage> image;
};

class HtmlPainter : public litehtml::document_container {
public:
    HtmlPainter();
    ~HtmlPainter();
    HtmlPainter(const HtmlPainter&) = delete;
    HtmlPainter& operator=(const HtmlPainter&) = delete;

    // Parses a UTF-8 document of the address; frames found are listed in document order, and
    // resources asked for and not yet fetched in `missing`.
    void Load(const std::string& utf8, const std::u16string& location);
    void Clear();
    // Forgets the resources of the last page.
    void ClearResources();
    litehtml::document::ptr Document() const { return m_document; }
    // Lays out to the size (again only when it changed, unless forced).
    void Layout(int width, int height, bool force = false);
    bool LaidOut() const { return m_laidOutWidth >= 0; }
    // The page is a frameset (it has no body of its own to scroll).
    bool IsFrameset() const { return m_frameset; }
    int ContentHeight() const;
    void Draw(HDC hdc, int x, int y, const RECT& clip);

    // A fetched image, decoded on first use; null while unfetched or when it failed.
    const PageImage* ImageAt(const std::u16string& url);
    // Fetched, and no image came of it.
    bool ImageFailed(const std::u16string& url);
    // A resource address as the page gives it, resolved against `baseurl` (a style sheet's)
    // or the page's base.
    std::u16string Resolve(const char* src, const char* baseurl) const;
    void DrawAltBox(HDC hdc, const litehtml::position& box, const std::u16string& alt, HFONT font);

    std::vector<std::shared_ptr<FrameElement>> frames;
    std::map<std::u16string, PageResource> resources;
    std::vector<std::u16string> missing;
    std::function<void(const std::u16string& url, const std::u16string& target)> onLink;
    std::u16string title;
    std::string cursor;
    int width = 0;
    int height = 0;

    // litehtml::document_container
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const char* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont, litehtml::web_color color,
                   const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
    void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const char* caption) override;
    void set_base_url(const char* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
    void set_cursor(const char* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const char* tag_name, const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    PageResource* Request(const std::u16string& url);
    void DrawImage(HDC hdc, const PageImage& image, const litehtml::background_paint& bg);

    HDC m_measure = nullptr;
    HDC m_drawing = nullptr;
    RECT m_drawClip{};
    std::vector<int> m_clipSaves;
    litehtml::context m_context;
    litehtml::document::ptr m_document;
    std::u16string m_location;
    std::u16string m_base;
    int m_imports = 0;
    bool m_frameset = false;
    int m_laidOutWidth = -1;
    int m_laidOutHeight = -1;
};

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

}  // namespace win32::detail
