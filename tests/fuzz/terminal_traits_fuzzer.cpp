// The environment's terminal variables, one a line of the input, and the high bytes of the
// codeset they name.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "hosts/terminal/locale_charset.h"
#include "hosts/terminal/terminal_traits.h"

using namespace hosts::terminal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The order decides which input line sets which variable, so changing it gives stored inputs
    // another meaning.
    static constexpr const char* Names[] = {"LC_ALL",       "LC_CTYPE",   "LANG",
                                            "TERM",         "COLORTERM",  "TERM_PROGRAM",
                                            "WT_SESSION",   "KONSOLE_VERSION", "VTE_VERSION"};
    std::map<std::string, std::string> environment;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* name : Names) {
        // When the text runs out, the remaining variables become empty. The input "C", an empty
        // line, then "de" sets LC_ALL to C and LANG to de and leaves the rest empty.
        const size_t end = text.find('\n');
        environment[name] = std::string(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    const TerminalTraits traits =
        TraitsFromEnvironment([&](const char* name) { return environment[name]; });
    const auto high = HighByteCharactersOf(traits.codeset);
    // A UTF-8 terminal has no characters for single high bytes, so the two must never come
    // together.
    if (traits.utf8 && high) std::abort();
    return 0;
}
