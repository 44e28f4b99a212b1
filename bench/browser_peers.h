// The report benchmarks' peers: Qt 6's QTextDocument on the same HTML (set, laid out to the
// width and drawn a screenful at a time while scrolling) and cpp-httplib's client posting
// the same bytes to the same server.
#pragma once

#include <memory>
#include <string>

namespace browser_peer {

// Sets the HTML, lays it out to the width and draws every screenful of the height; the
// document's height.
int QtRenderAndScroll(const std::string& html, int width, int height, int screens);

// POSTs the body to 127.0.0.1:port/path with the content type; the answer's size.
std::size_t HttplibPost(int port, const std::string& path, const std::string& body, const std::string& type);

}  // namespace browser_peer
