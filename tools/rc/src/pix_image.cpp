#include "pix_image.h"

#include <array>
#include <optional>
#include <sstream>

#include "byte_writer.h"

namespace qvrc::detail {
namespace {

constexpr int kMaxIconSide = 256;
constexpr int kMaxBitmapSide = 4096;

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool transparent = false;
  int index = 0;  // order in the palette
};

struct Line {
  int number = 0;
  std::string text;  // without leading and trailing blanks
};

struct Picture {
  int width = 0, height = 0;
  int hotspotX = 0, hotspotY = 0;
  std::vector<const Colour*> pixels;  // top-down
};

[[noreturn]] void Error(int line, std::string message) { throw PixError{line, std::move(message)}; }

std::vector<Line> SignificantLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::string_view line = text.substr(pos, end - pos);
    std::size_t a = line.find_first_not_of(" \t\r");
    if (a != std::string_view::npos && line[a] != ';') {
      std::size_t b = line.find_last_not_of(" \t\r");
      lines.push_back(Line{number, std::string(line.substr(a, b - a + 1))});
    }
    pos = end + 1;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<int> ParseInt(const std::string& s, int max) {
  if (s.empty() || s.size() > 5) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Colour ParseColour(const Line& line, const std::string& text) {
  Colour c;
  if (text == "transparent") {
    c.transparent = true;
    return c;
  }
  if (text.size() != 7 || text[0] != '#') Error(line.number, "colour must be #RRGGBB or transparent");
  std::array<int, 6> d{};
  for (std::size_t i = 0; i < 6; ++i) {
    d[i] = HexDigit(text[i + 1]);
    if (d[i] < 0) Error(line.number, "colour must be #RRGGBB or transparent");
  }
  c.r = static_cast<std::uint8_t>(d[0] * 16 + d[1]);
  c.g = static_cast<std::uint8_t>(d[2] * 16 + d[3]);
  c.b = static_cast<std::uint8_t>(d[4] * 16 + d[5]);
  return c;
}

void WriteInfoHeader(ByteWriter& w, int width, int height, int bits, std::uint32_t imageSize,
                     std::uint32_t coloursUsed) {
  w.U32(40);
  w.U32(static_cast<std::uint32_t>(width));
  w.U32(static_cast<std::uint32_t>(height));
  w.U16(1);
  w.U16(static_cast<std::uint32_t>(bits));
  w.U32(0);  // BI_RGB
  w.U32(imageSize);
  w.U32(0);
  w.U32(0);
  w.U32(coloursUsed);
  w.U32(0);
}

void WriteBgra(ByteWriter& w, const Colour& c) {
  if (c.transparent) {
    w.U32(0);
    return;
  }
  w.U8(c.b);
  w.U8(c.g);
  w.U8(c.r);
  w.U8(0xFF);
}

IconImage BuildIconImage(const Picture& p) {
  const std::uint32_t xorSize = static_cast<std::uint32_t>(p.width) * 4 * static_cast<std::uint32_t>(p.height);
  const std::uint32_t maskRow = static_cast<std::uint32_t>((p.width + 31) / 32 * 4);
  const std::uint32_t andSize = maskRow * static_cast<std::uint32_t>(p.height);
  ByteWriter w;
  WriteInfoHeader(w, p.width, p.height * 2, 32, xorSize + andSize, 0);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) WriteBgra(w, *p.pixels[static_cast<std::size_t>(y * p.width + x)]);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < p.width; ++x) {
      if (p.pixels[static_cast<std::size_t>(y * p.width + x)]->transparent) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    w.Bytes(row);
  }
  IconImage image;
  image.width = static_cast<std::uint16_t>(p.width);
  image.height = static_cast<std::uint16_t>(p.height);
  image.planes = 1;
  image.bitCount = 32;
  image.hotspotX = static_cast<std::uint16_t>(p.hotspotX);
  image.hotspotY = static_cast<std::uint16_t>(p.hotspotY);
  image.data = w.Take();
  return image;
}

std::vector<std::uint8_t> BuildBitmap(const Picture& p, int bits, const std::vector<Colour>& palette) {
  const std::uint32_t rowBytes = static_cast<std::uint32_t>((p.width * bits + 31) / 32 * 4);
  ByteWriter w;
  WriteInfoHeader(w, p.width, p.height, bits, rowBytes * static_cast<std::uint32_t>(p.height),
                  bits == 8 ? static_cast<std::uint32_t>(palette.size()) : 0);
  if (bits == 8) {
    for (const Colour& c : palette) {
      w.U8(c.b);
      w.U8(c.g);
      w.U8(c.r);
      w.U8(0);
    }
  }
  for (int y = p.height - 1; y >= 0; --y) {
    const std::size_t rowStart = w.size();
    for (int x = 0; x < p.width; ++x) {
      const Colour& c = *p.pixels[static_cast<std::size_t>(y * p.width + x)];
      if (bits == 8) {
        w.U8(static_cast<std::uint32_t>(c.index));
      } else if (bits == 24) {
        w.U8(c.b);
        w.U8(c.g);
        w.U8(c.r);
      } else {
        WriteBgra(w, c);
      }
    }
    while (w.size() - rowStart < rowBytes) w.U8(0);
  }
  return w.Take();
}

class PixParser {
 public:
  explicit PixParser(std::string_view text) : lines_(SignificantLines(text)) {}

  PixImage Run() {
    Header();
    Palette();
    std::vector<Picture> pictures;
    while (at_ < lines_.size()) pictures.push_back(Image());
    if (pictures.empty()) Error(lastLine(), "no image");
    PixImage out;
    out.kind = kind_;
    if (kind_ == PixImage::Kind::Bitmap) {
      if (pictures.size() != 1) Error(lastLine(), "a bitmap has exactly one image");
      out.dib = BuildBitmap(pictures[0], bits_, palette_);
    } else {
      for (const Picture& p : pictures) out.images.push_back(BuildIconImage(p));
    }
    return out;
  }

 private:
  int lastLine() const { return lines_.empty() ? 1 : lines_.back().number; }

  void Header() {
    if (lines_.empty()) Error(1, "empty .pix file");
    const Line& line = lines_[at_++];
    std::vector<std::string> w = Words(line.text);
    if (w.empty() || w[0] != "pix" || w.size() < 2 || w.size() > 3) {
      Error(line.number, "expected 'pix icon', 'pix cursor' or 'pix bitmap [8|24|32]'");
    }
    if (w[1] == "icon" || w[1] == "cursor") {
      kind_ = w[1] == "icon" ? PixImage::Kind::Icon : PixImage::Kind::Cursor;
      if (w.size() == 3) Error(line.number, "only bitmaps take a colour depth");
    } else if (w[1] == "bitmap") {
      kind_ = PixImage::Kind::Bitmap;
      if (w.size() == 3) {
        if (w[2] != "8" && w[2] != "24" && w[2] != "32") Error(line.number, "bitmap depth must be 8, 24 or 32");
        bits_ = std::stoi(w[2]);
      }
    } else {
      Error(line.number, "unknown kind '" + w[1] + "'");
    }
  }

  void Palette() {
    if (at_ >= lines_.size() || lines_[at_].text != "palette") Error(lineAt(), "expected 'palette'");
    ++at_;
    while (at_ < lines_.size() && Words(lines_[at_].text)[0] != "image") {
      const Line& line = lines_[at_++];
      std::vector<std::string> w = Words(line.text);
      if (w.size() != 2 || w[0].size() != 1) Error(line.number, "palette entry must be a character and a colour");
      const unsigned char ch = static_cast<unsigned char>(w[0][0]);
      if (ch <= 0x20 || ch >= 0x7F || ch == ';') Error(line.number, "palette character must be printable ASCII");
      if (lookup_[ch]) Error(line.number, std::string("palette character '") + w[0] + "' defined twice");
      Colour c = ParseColour(line, w[1]);
      if (c.transparent && kind_ == PixImage::Kind::Bitmap && bits_ != 32) {
        Error(line.number, "transparent needs a 32-bit bitmap");
      }
      c.index = static_cast<int>(palette_.size());
      palette_.push_back(c);
      lookup_[ch] = static_cast<int>(palette_.size());  // index + 1
    }
    if (kind_ == PixImage::Kind::Bitmap && bits_ == 8 && palette_.size() > 256) {
      Error(lineAt(), "an 8-bit bitmap has at most 256 colours");
    }
  }

  int lineAt() const { return at_ < lines_.size() ? lines_[at_].number : lastLine(); }

  Picture Image() {
    const Line& header = lines_[at_++];
    std::vector<std::string> w = Words(header.text);
    const int maxSide = kind_ == PixImage::Kind::Bitmap ? kMaxBitmapSide : kMaxIconSide;
    const bool cursor = kind_ == PixImage::Kind::Cursor;
    if (w[0] != "image" || (w.size() != 3 && !(cursor && w.size() == 6 && w[3] == "hotspot"))) {
      Error(header.number, cursor ? "expected 'image WIDTH HEIGHT [hotspot X Y]'" : "expected 'image WIDTH HEIGHT'");
    }
    Picture p;
    std::optional<int> width = ParseInt(w[1], maxSide), height = ParseInt(w[2], maxSide);
    if (!width || !height || *width == 0 || *height == 0) {
      Error(header.number, "image size must be 1 to " + std::to_string(maxSide));
    }
    p.width = *width;
    p.height = *height;
    if (w.size() == 6) {
      std::optional<int> hx = ParseInt(w[4], p.width - 1), hy = ParseInt(w[5], p.height - 1);
      if (!hx || !hy) Error(header.number, "hot spot must lie inside the image");
      p.hotspotX = *hx;
      p.hotspotY = *hy;
    }
    p.pixels.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
      if (at_ >= lines_.size()) Error(lastLine(), "image has fewer rows than its height");
      const Line& row = lines_[at_++];
      if (row.text.size() != static_cast<std::size_t>(p.width)) {
        Error(row.number, "row has " + std::to_string(row.text.size()) + " pixels, expected " +
                              std::to_string(p.width));
      }
      for (char ch : row.text) {
        const int entry = lookup_[static_cast<unsigned char>(ch)];
        if (entry == 0) Error(row.number, std::string("character '") + ch + "' is not in the palette");
        p.pixels.push_back(&palette_[static_cast<std::size_t>(entry - 1)]);
      }
    }
    return p;
  }

  std::vector<Line> lines_;
  std::size_t at_ = 0;
  PixImage::Kind kind_ = PixImage::Kind::Bitmap;
  int bits_ = 24;
  std::vector<Colour> palette_;
  std::array<int, 256> lookup_{};
};

}  // namespace

PixImage ConvertPix(std::string_view text) { return PixParser(text).Run(); }

}  // namespace qvrc::detail
