#pragma once

#include "support/Subprocess.h"

#include <memory>
#include <string>
#include <vector>

// A private virtual X display for one test process; stopped with the object.
class XvfbServer {
public:
    XvfbServer();

    // ":N"
    const std::string& display() const { return name; }
    // Environment entry that points a child at this display.
    std::vector<std::string> environment() const { return {"DISPLAY=" + name}; }

private:
    std::unique_ptr<Subprocess> server;
    std::string name;
};
