// Apart from the platform's headers: the resolver headers cpp-httplib pulls in define names
// those declare.
#include <httplib.h>

#include "browser_peers.h"

namespace browser_peer {

std::size_t HttplibPost(int port, const std::string& path, const std::string& body, const std::string& type) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post(path.c_str(), body, type.c_str());
    return res ? res->body.size() : 0;
}

}  // namespace browser_peer
