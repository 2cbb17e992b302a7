// Reading the key script from its file or standard input, before the program starts.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/headless/script.h"

namespace hosts::headless {
namespace {

// A script is a few hundred lines; this only keeps a wrong file (a device, say) from filling
// memory.
constexpr size_t MaxScriptBytes = 16 << 20;

// The whole text of `file`; false with the reason when it cannot be read or is too large.
bool ReadAll(std::FILE* file, std::string& text, std::string& reason) {
    char chunk[65536];
    while (size_t count = std::fread(chunk, 1, sizeof chunk, file)) {
        text.append(chunk, count);
        if (text.size() > MaxScriptBytes) {
            reason = "larger than 16 MiB";
            return false;
        }
    }
    if (std::ferror(file)) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool LoadScript(const std::string& path, LoadedScript& loaded, std::string& error) {
    const bool fromStandardInput = path == "-";
    loaded.name = fromStandardInput ? "standard input" : path;
    std::string text, reason;
    std::FILE* file = fromStandardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the script " + loaded.name + ": " + std::strerror(errno);
        return false;
    }
    const bool read = ReadAll(file, text, reason);
    if (!fromStandardInput) std::fclose(file);
    if (!read) {
        error = "cannot read the script " + loaded.name + ": " + reason;
        return false;
    }
    ScriptError parseError;
    if (!ParseScript(text, loaded.script, parseError)) {
        error = loaded.name + ":" + std::to_string(parseError.line) + ": " + parseError.message;
        return false;
    }
    return true;
}

}  // namespace hosts::headless
