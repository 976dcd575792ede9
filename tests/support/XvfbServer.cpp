#include "support/XvfbServer.h"

#include <stdexcept>

XvfbServer::XvfbServer()
{
    // -displayfd 1: the server picks a free display and writes its number to our pipe.
    server = std::make_unique<Subprocess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp", "-noreset"},
        Subprocess::Options{});
    for (int attempt = 0; attempt < 200 && name.empty(); ++attempt) {
        const auto lines = server->lines();
        if (!lines.empty() && !lines.front().empty())
            name = ":" + lines.front();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (name.empty())
        throw std::runtime_error("Xvfb did not start");
}
