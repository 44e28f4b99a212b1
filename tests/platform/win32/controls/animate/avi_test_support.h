// Small AVI clips for the animation tests, built in memory: 8-bit frames, run-length coded or
// not, with the chunks a test wants to leave out or break; and a resource image holding them as
// "AVI" resources of the executable.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win32/base_types.h"

namespace avitest {

using Bytes = std::vector<BYTE>;

// Least significant byte first, as RIFF and resource files store numbers: 40 becomes 28 00 00 00
// in hex.
inline void Put32(Bytes& b, DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline void Put16(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
// Copies exactly four characters without the terminator, so id must have at least four.
inline void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// The size field counts the data alone, while an odd length gets a pad byte so that the next chunk
// starts at an even offset. Three bytes of data give a size of 3 and 12 bytes in all.
inline Bytes Chunk(const char* id, const Bytes& data) {
    Bytes b;
    PutId(b, id);
    Put32(b, static_cast<DWORD>(data.size()));
    Append(b, data);
    if (data.size() & 1) b.push_back(0);
    return b;
}
// A list is a chunk whose data begins with its kind, so the size includes those four bytes.
inline Bytes List(const char* kind, const Bytes& chunks) {
    Bytes body;
    PutId(body, kind);
    Append(body, chunks);
    return Chunk("LIST", body);
}

// One frame as run-length data: every row a literal run (or a single run when all its
// pixels agree), rows bottom-up, as the first frame of a clip is coded.
inline Bytes KeyFrame(const std::vector<Bytes>& rowsBottomUp) {
    Bytes out;
    for (std::size_t y = 0; y < rowsBottomUp.size(); ++y) {
        // A row must have at least one pixel, since row[0] is read below, and at most 255, since
        // its length is written as a single byte.
        const Bytes& row = rowsBottomUp[y];
        bool same = true;
        for (BYTE v : row) same = same && v == row[0];
        if (same) {
            // A row 1 1 1 1 becomes the pair 4 1.
            out.push_back(static_cast<BYTE>(row.size()));
            out.push_back(row[0]);
        } else if (row.size() >= 3) {
            // A row 2 3 2 3 becomes 0 4 2 3 2 3; with an odd number of pixels a pad byte follows.
            out.push_back(0);
            out.push_back(static_cast<BYTE>(row.size()));
            Append(out, row);
            if (row.size() & 1) out.push_back(0);
        } else {
            // After a 0, the lengths 1 and 2 would read as frame end and delta, so a short mixed
            // row is written as runs of one pixel.
            for (BYTE v : row) {
                out.push_back(1);
                out.push_back(v);
            }
        }
        // Line ends go only between rows; the frame end written after the loop closes the last
        // one.
        if (y + 1 < rowsBottomUp.size()) {
            out.push_back(0);
            out.push_back(0);
        }
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

// The defaults with frames added make a readable clip. Build writes the fields as they stand,
// without checking them, so a test can ask for a broken file.
struct Clip {
    int width = 4;
    int height = 2;
    DWORD microsecondsPerFrame = 100000;
    DWORD scale = 0, rate = 0;  // the stream's, used when the main header has no period
    WORD bitCount = 8;
    DWORD compression = 1;                                                  // BI_RLE8
    std::vector<DWORD> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};  // 0x00RRGGBB
    std::vector<Bytes> frames;
    const char* frameId = "00dc";
    bool withAudioFirst = false;  // an audio stream before the video stream (the video is 01)
    bool withMovi = true;
    bool withVideo = true;

    Bytes Build() const {
        Bytes avih;
        // The main header is 14 numbers, 56 bytes, with the frame count fifth and the width and
        // height ninth and tenth.
        for (DWORD v : {microsecondsPerFrame, DWORD{0}, DWORD{0}, DWORD{0x10}, static_cast<DWORD>(frames.size()),
                        DWORD{0}, DWORD{1}, DWORD{0}, static_cast<DWORD>(width), static_cast<DWORD>(height), DWORD{0},
                        DWORD{0}, DWORD{0}, DWORD{0}})
            Put32(avih, v);
        // Makes one stream's list, a header and a format. Scale and rate go into every stream
        // header, after the type, the handler and three zero fields.
        auto streamList = [&](const char* type) {
            Bytes strh;
            PutId(strh, type);
            PutId(strh, "mrle");
            Put32(strh, 0);
            Put32(strh, 0);
            Put32(strh, 0);
            Put32(strh, scale);
            Put32(strh, rate);
            for (int i = 0; i < 5; ++i) Put32(strh, 0);
            for (int i = 0; i < 4; ++i) Put16(strh, 0);
            Bytes strf;
            if (std::string(type) == "vids") {
                // The video format is a 40-byte bitmap header followed directly by the palette.
                for (DWORD v : {DWORD{40}, static_cast<DWORD>(width), static_cast<DWORD>(height)}) Put32(strf, v);
                Put16(strf, 1);
                Put16(strf, bitCount);
                Put32(strf, compression);
                for (int i = 0; i < 3; ++i) Put32(strf, 0);
                Put32(strf, static_cast<DWORD>(palette.size()));
                Put32(strf, 0);
                // Written low byte first, 0x00RRGGBB comes out as blue, green, red, 0, the order
                // of a bitmap's colour table.
                for (DWORD c : palette) Put32(strf, c);
            } else {
                // The audio format is only zeros: a reader has to pass this stream over by its
                // type.
                for (int i = 0; i < 4; ++i) Put32(strf, 0);
            }
            return List("strl", [&] {
                Bytes b = Chunk("strh", strh);
                Append(b, Chunk("strf", strf));
                return b;
            }());
        };
        Bytes hdrl = Chunk("avih", avih);
        if (withAudioFirst) Append(hdrl, streamList("auds"));
        if (withVideo) Append(hdrl, streamList("vids"));
        Bytes movi;
        for (const Bytes& f : frames) {
            // The odd length makes Chunk add a pad byte, so a reader that does not skip padding
            // loses its place before the next frame.
            if (withAudioFirst) Append(movi, Chunk("00wb", Bytes{1, 2, 3}));
            std::string id = frameId;
            // The first two characters are the stream number; behind the audio stream "00dc"
            // becomes "01dc".
            if (withAudioFirst) id[1] = '1';
            Append(movi, Chunk(id.c_str(), f));
        }
        Bytes body;
        PutId(body, "AVI ");
        Append(body, List("hdrl", hdrl));
        if (withMovi) Append(body, List("movi", movi));
        Bytes file;
        PutId(file, "RIFF");
        // Counts the form name and the lists, but not the eight bytes of "RIFF" and the size
        // itself.
        Put32(file, static_cast<DWORD>(body.size()));
        Append(file, body);
        return file;
    }
};

// A resource image (.res) with each clip as an "AVI" resource, by id or by name.
class AviResources {
public:
    // A resource file opens with an empty entry of 32 bytes, which comes before any clip that is
    // added.
    AviResources() { Entry(nullptr, 0, {}, true); }
    AviResources& Add(WORD id, const Bytes& data) {
        Entry(nullptr, id, data, false);
        return *this;
    }
    AviResources& Add(const std::u16string& name, const Bytes& data) {
        Entry(&name, 0, data, false);
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    // The header is put together apart from bytes_, because its size has to be written ahead of
    // it.
    void Entry(const std::u16string* name, WORD id, const Bytes& data, bool empty) {
        Bytes header;
        auto putName = [&](const std::u16string& s) {
            for (char16_t c : s) Put16(header, static_cast<WORD>(c));
            Put16(header, 0);
        };
        if (empty) {
            // 0xFFFF says that a number follows in place of a text name.
            Put16(header, 0xFFFF);
            Put16(header, 0);
            Put16(header, 0xFFFF);
            Put16(header, 0);
        } else {
            putName(u"AVI");
            if (name) {
                putName(*name);
            } else {
                Put16(header, 0xFFFF);
                Put16(header, id);
            }
        }
        while ((header.size() + 8) % 4) header.push_back(0);
        // The names were padded so that these fields start on a four-byte boundary, counting the
        // two sizes written in front. "AVI" and "PUMP" take 8 + 10 bytes, 26 with the sizes, so
        // two pad bytes were added.
        Put32(header, 0);
        Put16(header, 0x1030);
        Put16(header, empty ? 0 : 0x0409);
        Put32(header, 0);
        Put32(header, 0);
        Put32(bytes_, static_cast<DWORD>(data.size()));
        // The header size includes both size fields: for a clip with a number it is 12 + 16 + 8 =
        // 36.
        Put32(bytes_, static_cast<DWORD>(header.size() + 8));
        Append(bytes_, header);
        // The entry is then padded to four bytes for the next one, while the size written above
        // stays that of the data alone.
        Append(bytes_, data);
        while (bytes_.size() % 4) bytes_.push_back(0);
    }
    Bytes bytes_;
};

}  // namespace avitest
