// Reading the key script from its file or standard input, before the program starts.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/headless/headless_host.h"

namespace hosts::headless {
namespace {

// A script is a few hundred lines; this only keeps a wrong file (a device, say) from filling
// memory.
constexpr size_t MaxScriptBytes = 16 << 20;

// Writes to a C stream at once.
TextSink StreamSink(std::FILE* stream) {
    return [stream](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    };
}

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

std::unique_ptr<HeadlessHost> MakeHeadlessHost(const std::string& path, std::string& error) {
    const bool fromStandardInput = path == "-";
    const std::string name = fromStandardInput ? "standard input" : path;
    std::string text, reason;
    std::FILE* file = fromStandardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the script " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    const bool read = ReadAll(file, text, reason);
    if (!fromStandardInput) std::fclose(file);
    if (!read) {
        error = "cannot read the script " + name + ": " + reason;
        return nullptr;
    }
    Script script;
    ScriptError parseError;
    if (!ParseScript(text, script, parseError)) {
        error = name + ":" + std::to_string(parseError.line) + ": " + parseError.message;
        return nullptr;
    }
    return std::make_unique<HeadlessHost>(std::move(script), name, StreamSink(stdout),
                                          StreamSink(stderr));
}

}  // namespace hosts::headless
