/*
 * Finds the window host's shared library near the program file, loads it and asks it for a host.
 * The places come from the path of the running executable, and the first readable one wins. A
 * module is used only if its build string equals this program's; a failure found here returns null
 * with the reason in error.
 */
#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "hosts/sdl/window_host.h"

namespace app {
namespace {

std::string ProgramDir() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // is treated as unknown.
    if (length <= 0 || size_t(length) >= sizeof path) return "";
    return std::filesystem::path(std::string(path, size_t(length))).parent_path();
}

std::string NotInstalled(const std::vector<std::string>& places) {
    std::string error = "the window host is not installed (no " BLOXEN_WINDOW_MODULE_NAME;
    for (size_t i = 0; i < places.size(); ++i) {
        error += i == 0 ? " in " : " or ";
        error += std::filesystem::path(places[i]).parent_path();
    }
    return error + ")";
}

}  // namespace

std::vector<std::string> WindowModulePlaces(const std::string& programDir) {
    // With no known folder there are no places to try, rather than paths relative to the working
    // directory.
    if (programDir.empty()) return {};
    const std::filesystem::path dir(programDir);
    return {dir / BLOXEN_WINDOW_MODULE_NAME,
            (dir / BLOXEN_WINDOW_MODULE_DIR / BLOXEN_WINDOW_MODULE_NAME).lexically_normal()};
}

std::string FindWindowModule() {
    for (const std::string& place : WindowModulePlaces(ProgramDir()))
        if (access(place.c_str(), R_OK) == 0) return place;
    return "";
}

std::unique_ptr<pc::Host> OpenWindowModule(std::string& error) {
    const std::string path = FindWindowModule();
    if (path.empty()) {
        error = NotInstalled(WindowModulePlaces(ProgramDir()));
        return nullptr;
    }
    // Never unloaded: the host's code must outlive it, to the process's end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = std::string("the window host cannot be loaded: ") + dlerror();
        return nullptr;
    }
    const auto* build = static_cast<const char*>(dlsym(module, "BloxenWindowHostBuild"));
    using Open = decltype(&BloxenOpenWindowHost);
    const auto open = reinterpret_cast<Open>(dlsym(module, "BloxenOpenWindowHost"));
    // Compared before open is called, since pc::Host crosses the boundary as a C++ class and both
    // sides must agree on its layout.
    if (!build || !open || std::strcmp(build, BLOXEN_WINDOW_MODULE_BUILD) != 0) {
        dlclose(module);
        error = "the window host " + path + " belongs to another build of the program";
        return nullptr;
    }
    return std::unique_ptr<pc::Host>(open(error));
}

}  // namespace app
