// The document container that lays litehtml documents out and draws them with the
// platform's fonts and device contexts; frames (<iframe>, <frame>) become elements that draw
// the document of their own browser object.
#pragma once

#include <litehtml.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win32/gdi.h"

namespace win32::detail {

class HtmlPainter;

// A frame's box: the painter asks its owner for the frame's document when drawing.
class FrameElement : public litehtml::html_tag {
public:
    FrameElement(const std::shared_ptr<litehtml::document>& doc, HtmlPainter* painter);
    void parse_attributes() override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

    std::u16string Name() const;
    std::u16string Source() const;
    void* owner = nullptr;  // the frame's browser object, set by the page's
    litehtml::position drawn;  // where it was last drawn, in the page's drawing coordinates

private:
    HtmlPainter* m_painter;
};

class HtmlPainter : public litehtml::document_container {
public:
    HtmlPainter();
    ~HtmlPainter();
    HtmlPainter(const HtmlPainter&) = delete;
    HtmlPainter& operator=(const HtmlPainter&) = delete;

    // Parses a UTF-8 document; frames found are listed in document order.
    void Load(const std::string& utf8);
    void Clear();
    litehtml::document::ptr Document() const { return m_document; }
    // Lays out to the width (again only when it changed, unless forced).
    void Layout(int width, bool force = false);
    int ContentHeight() const;
    void Draw(HDC hdc, int x, int y, const RECT& clip);

    std::vector<std::shared_ptr<FrameElement>> frames;
    std::function<void(const std::u16string& url, const std::u16string& target)> onLink;
    std::function<void(FrameElement&, HDC, const litehtml::position&)> drawFrame;
    std::u16string title;
    std::string cursor;
    int width = 0;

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
    HDC m_measure = nullptr;
    HDC m_drawing = nullptr;
    std::vector<int> m_clipSaves;
    litehtml::context m_context;
    litehtml::document::ptr m_document;
    int m_laidOutWidth = -1;
};

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

}  // namespace win32::detail
