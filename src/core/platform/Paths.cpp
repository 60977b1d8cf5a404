/*
 * Splits paths at the last '/' and joins a folder and a name, keeping every folder in the
 * trailing-slash form that FolderOf and WithSlash produce.
 */
#include "core/platform/Paths.h"

namespace solbeck {

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string("./") : std::string(path.substr(0, slash + 1));
}

std::string WithSlash(std::string_view folder) {
    std::string path(folder.empty() ? std::string_view("./") : folder);
    // JoinPath("a", "b") gives "a/b"; a folder already ending in '/' gets no second one.
    if (path.back() != '/') path += '/';
    return path;
}

std::string JoinPath(std::string_view folder, std::string_view name) { return WithSlash(folder).append(name); }

}  // namespace solbeck
