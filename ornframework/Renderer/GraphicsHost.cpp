#include "ornframework/Renderer/GraphicsHost.h"

#include "ornframework/ObjectBase/Exception.h"

#include <utility>

namespace Orn {
namespace {

constinit IGraphicsHost* gHost = nullptr;

} // namespace

IGraphicsHost& GetGraphicsHost() {
    // The line number is the text's own, not a place in this file.
    if (!gHost)
        Throw<std::logic_error>({"Orn::GetGraphicsHost", R"(Renderer\GraphicsHost)", 16}, "No graphics host is set");
    return *gHost;
}

ScopedGraphicsHost::ScopedGraphicsHost(IGraphicsHost& host) : mPrevious(std::exchange(gHost, &host)) {}

ScopedGraphicsHost::~ScopedGraphicsHost() {
    gHost = mPrevious;
}

} // namespace Orn
