// The seed clips decoded by our reader and decoder and by FFmpeg (its AVI demuxer and its
// run-length decoder): every frame's palette indices and the palette must agree. Takes the
// folder of seed clips; fails when a clip either side cannot read, or any pixel differs.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32/detail/avi_clip.h"

namespace {

// Both decoders fill this same layout, so main can compare their results with plain equality.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::vector<BYTE>> frames;  // indices, rows top-down
    std::vector<DWORD> palette;             // 0x00RRGGBB of the first frame
};

// Each setup step runs only if the one before it succeeded, and a failure leaves a null pointer or
// a stream of -1 for the next test. After a successful open, success and failure alike reach the
// frees at the end, which accept null pointers.
bool ByFfmpeg(const std::string& path, Decoded& out) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    bool ok = avformat_find_stream_info(format, nullptr) >= 0;
    const int stream = ok ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    const AVCodec* codec = stream >= 0 ? avcodec_find_decoder(format->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    ok = context && avcodec_parameters_to_context(context, format->streams[stream]->codecpar) >= 0 &&
         avcodec_open2(context, codec, nullptr) >= 0;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet need not yield exactly one frame, so this drains the decoder until it wants more
    // input or has ended.
    auto take = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            // Other pixel formats hold no palette indices to compare. Clearing ok also ends the
            // packet loop.
            if (frame->format != AV_PIX_FMT_PAL8) {
                ok = false;
                return;
            }
            out.width = frame->width;
            out.height = frame->height;
            std::vector<BYTE> indices;
            // Rows are copied one at a time because linesize may exceed the width through padding,
            // which must not enter the indices.
            for (int y = 0; y < frame->height; ++y)
                indices.insert(indices.end(), frame->data[0] + y * frame->linesize[0],
                               frame->data[0] + y * frame->linesize[0] + frame->width);
            out.frames.push_back(std::move(indices));
            if (out.palette.empty()) {
                // For PAL8 the second plane holds 256 colours with alpha in the top byte. The mask
                // drops it, so 0xFFC0C0C0 becomes 0x00C0C0C0.
                const auto* pal = reinterpret_cast<const std::uint32_t*>(frame->data[1]);
                for (int i = 0; i < 256; ++i) out.palette.push_back(pal[i] & 0x00FFFFFF);
            }
        }
    };
    while (ok && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) >= 0) take();
        av_packet_unref(packet);
    }
    if (ok) {
        // A null packet starts draining, which releases frames the decoder still holds back.
        avcodec_send_packet(context, nullptr);
        take();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return ok && !out.frames.empty();
}

bool ByUs(const std::vector<BYTE>& file, Decoded& out) {
    auto clip = win32::detail::avi::ReadClip(file);
    if (!clip) return false;
    out.width = clip->width;
    out.height = clip->height;
    out.palette.assign(clip->palette.begin(), clip->palette.end());
    // One buffer serves the whole clip, so pixels that a frame does not write keep their value
    // from the frame before.
    std::vector<BYTE> pixels(static_cast<std::size_t>(clip->width) * clip->height, 0);
    for (std::size_t i = 0; i < clip->frames.size(); ++i) {
        if (!win32::detail::avi::DecodeFrame(*clip, file, i, pixels)) return false;
        std::vector<BYTE> topDown;
        // The buffer's last row is the top of the picture. With a height of 3, rows 2, 1 and 0 are
        // appended in that order, to match FFmpeg's.
        for (int y = clip->height - 1; y >= 0; --y)
            topDown.insert(topDown.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * clip->width,
                           pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * clip->width);
        out.frames.push_back(std::move(topDown));
    }
    return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failed clip or when none could be compared, and 0 when all
// agree.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of .avi clips>\n", argv[0]);
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    int checked = 0, failed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        // The match is exact, so a name ending in .AVI is skipped.
        if (entry.path().extension() != ".avi") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Decoded theirs, ours;
        const std::string name = entry.path().filename().string();
        // A clip that fails here counts as failed but not as checked.
        if (!ByFfmpeg(entry.path().string(), theirs) || !ByUs(file, ours)) {
            std::fprintf(stderr, "%s: not read by both\n", name.c_str());
            ++failed;
            continue;
        }
        bool same = theirs.width == ours.width && theirs.height == ours.height &&
                    theirs.frames.size() == ours.frames.size() && theirs.palette == ours.palette;
        // Equal frame counts are already established in same, so i is valid on both sides. The
        // loop stops at the first difference.
        for (std::size_t i = 0; same && i < ours.frames.size(); ++i) same = theirs.frames[i] == ours.frames[i];
        std::printf("%s: %dx%d, %zu frames: %s\n", name.c_str(), ours.width, ours.height, ours.frames.size(),
                    same ? "same as FFmpeg" : "DIFFERENT");
        ++checked;
        if (!same) ++failed;
    }
    // Comparing nothing must not pass as success.
    if (checked == 0) {
        std::fprintf(stderr, "no clips in %s\n", argv[1]);
        return 1;
    }
    return failed ? 1 : 0;
}
