// The command line on any arguments, separated by NUL bytes; a word of one byte below 16 stands
// for an option, so that the options are reached.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view Words[] = {"--window", "--terminal", "--script",
                                                 "--record", "--replay",   "--help",
                                                 "--version", "-",         ""};
    std::vector<std::string_view> arguments;
    for (std::string_view text(reinterpret_cast<const char*>(data), size); !text.empty();) {
        const size_t end = text.find('\0');
        std::string_view word = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (word.size() == 1 && uint8_t(word[0]) < 16)
            word = Words[uint8_t(word[0]) % std::size(Words)];
        arguments.push_back(word);
    }
    const app::CommandLine line = app::ParseCommandLine(arguments);
    if ((line.action == app::CommandLine::Action::UsageError) == line.error.empty()) std::abort();
    return 0;
}
