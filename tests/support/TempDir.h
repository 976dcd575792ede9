#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh directory under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    std::string file(const std::string& relative) const { return root + "/" + relative; }
    // Writes (or replaces) a file below the directory, making its folders.
    void write(const std::string& relative, const std::string& content) const;
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string root;
};

// Changes the working directory for its lifetime.
class ScopedWorkDir {
public:
    explicit ScopedWorkDir(const std::string& path);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

private:
    std::string previous;
};
