/*
 * Gives the fuzz targets one temporary folder per process and writes each input into it as a file.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace solbeck {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        // Prefers /dev/shm when writable; if mkdtemp fails, /tmp itself is used.
        std::string tmpl = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/solbeck-fuzz-XXXXXX");
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        char* made = ::mkdtemp(buf.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = ScratchFolder() + name;
    // If the file cannot be opened nothing is written, yet the path is still returned.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace solbeck
