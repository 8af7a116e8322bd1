#pragma once
// The owner of a reply XCB hands out: XCB allocates each reply with malloc and leaves freeing it
// to the caller.

#include <cstdlib>
#include <memory>

namespace linuxqt {

struct FreeXcbReply {
  void operator()(void* reply) const { std::free(reply); }
};

// Holds what an xcb_..._reply call returned (nullptr when the request failed).
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

}  // namespace linuxqt
