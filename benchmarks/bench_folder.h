// A fresh folder for a benchmark's files, which is also the per-user folder's root while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace frv::bench {

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "frv-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        std::filesystem::create_directories(root + "/fravelon");
    }
    ~BenchFolder() { std::filesystem::remove_all(root); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string root;
};

} // namespace frv::bench
