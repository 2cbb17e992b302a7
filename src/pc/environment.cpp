#include "pc/environment.h"

#include <cstdlib>

namespace pc {

namespace {

std::string WithSlash(std::string folder) {
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string UserDataDirectory() {
    // A relative path is not to be used, by the XDG rules.
    if (const auto data = EnvironmentVariable("XDG_DATA_HOME"); data && data->front() == '/')
        return WithSlash(*data);
    if (const auto home = EnvironmentVariable("HOME")) return WithSlash(*home) + ".local/share/";
    return "";
}

}  // namespace pc
