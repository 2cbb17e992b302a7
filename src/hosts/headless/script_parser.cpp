// Parses a key script line by line into its machine and its timeline.
#include <algorithm>
#include <array>
#include <string>

#include "hosts/headless/key_names.h"
#include "hosts/headless/script.h"
#include "hosts/headless/script_text.h"
#include "pc/cp437.h"
#include "pc/types.h"

namespace hosts::headless {
namespace {

using pc::HostTime;

// Far beyond any test, and far from the end of a 64-bit nanosecond count.
constexpr HostTime MaxScriptTime = std::chrono::hours(24 * 1000);

// The machine is set by the first lines only, in this order, then the table the program starts
// with.
enum class Stage { Start, AfterClock, AfterAdapter, AfterDelayLoop, Scores, Running };

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');  // appended: GCC 12 warns falsely of "literal" + std::string
    quoted += text;
    return quoted += '"';
}

// Parses one script, fed line by line in order. ParseLine cuts off the command word, finds it in
// Handlers and passes the rest of the line to that member function. Setup commands write their
// settings straight into the script; the others append to its timeline through Add, stamped with
// the current line and time. Parsing functions return an error message, and an empty string means
// success.
class Parser {
  public:
    // Keeps a reference, so the script must outlive the parser.
    explicit Parser(Script& script) : script(script) {}

    // An error message, or empty when the line is good.
    std::string ParseLine(int number, std::string_view line) {
        lineNumber = number;
        std::string_view rest = line;
        const std::string_view command = CutWord(rest);
        for (const Handler& handler : Handlers)
            if (SameIgnoringCase(handler.command, command)) {
                // The first timeline command closes the setup for good: after `wait 1`, a `clock`
                // or `score` line is refused. Setup commands check and move the stage themselves.
                if (!handler.setsMachine) stage = Stage::Running;
                return (this->*handler.parse)(rest);
            }
        return "unknown command " + Quoted(command);
    }

  private:
    using Parse = std::string (Parser::*)(std::string_view);
    // setsMachine is false unless given, so a table row with two values is a timeline command.
    struct Handler {
        std::string_view command;
        Parse parse;
        bool setsMachine = false;
    };
    static const std::array<Handler, 17> Handlers;

    // The one word a command takes; an error names what is missing or left over.
    std::string OneWord(std::string_view rest, std::string_view what, std::string_view& word) {
        // The word is a view into the script's text, not a copy. For `adapter vga now` it is
        // "vga", and the error reads: unexpected "now" after the adapter.
        rest = Trim(rest);
        word = CutWord(rest);
        if (word.empty()) return "missing " + std::string(what);
        if (!Trim(rest).empty())
            return "unexpected " + Quoted(Trim(rest)) + " after the " + std::string(what);
        return {};
    }

    std::string NoWords(std::string_view rest) {
        if (!Trim(rest).empty()) return "unexpected " + Quoted(Trim(rest));
        return {};
    }

    std::string Clock(std::string_view rest) {
        // Only the very first command finds this stage, so a second `clock` is refused as well.
        if (stage != Stage::Start) return "clock must be the first command";
        stage = Stage::AfterClock;
        std::string_view word;
        if (std::string error = OneWord(rest, "time HH:MM:SS.hh", word); !error.empty())
            return error;
        const std::string badTime = "bad time " + Quoted(word) + ", expected HH:MM:SS.hh";
        // Fixes the length and the separators first, so that the two-digit fields at 0, 3, 6 and 9
        // can be cut without running past the end. "23:59:58.50" gives 23, 59, 58 and 50.
        if (word.size() != 11 || word[2] != ':' || word[5] != ':' || word[8] != '.') return badTime;
        const auto field = [&](size_t at) { return ParseCount(word.substr(at, 2)); };
        const auto hours = field(0), minutes = field(3), seconds = field(6), hundredths = field(9);
        // Hundredths need no upper limit, since two digits cannot go past 99.
        if (!hours || !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 ||
            *seconds > 59)
            return badTime;
        script.machine.startTime = {uint8_t(*hours), uint8_t(*minutes), uint8_t(*seconds),
                                    uint8_t(*hundredths)};
        return {};
    }

    std::string Adapter(std::string_view rest) {
        // Stages compare in the order they are declared. `clock` may be left out, and a second
        // `adapter` fails because the first one moved the stage on.
        if (stage > Stage::AfterClock)
            return "adapter must come before any other command but clock";
        stage = Stage::AfterAdapter;
        std::string_view word;
        if (std::string error = OneWord(rest, "adapter", word); !error.empty()) return error;
        static constexpr std::pair<std::string_view, pc::Adapter> Adapters[] = {
            {"vga", pc::Adapter::Vga},
            {"ega", pc::Adapter::Ega},
            {"cga", pc::Adapter::Cga},
            {"mono", pc::Adapter::Mono}};
        for (const auto& [name, adapter] : Adapters)
            if (SameIgnoringCase(name, word)) {
                script.machine.adapter = adapter;
                return {};
            }
        return "unknown adapter " + Quoted(word) + ", expected vga, ega, cga or mono";
    }

    std::string DelayLoop(std::string_view rest) {
        // Both `clock` and `adapter` may be missing before this, but a second `delay-loop` is
        // refused.
        if (stage > Stage::AfterAdapter)
            return "delay-loop must come before the program starts (after clock and adapter, "
                   "before "
                   "any other command)";
        stage = Stage::AfterDelayLoop;
        std::string_view word;
        if (std::string error = OneWord(rest, "number of passes", word); !error.empty())
            return error;
        const auto passes = ParseCount(word);
        // The upper limit is tested on the wide count, before the cast to 32 bits could cut it.
        if (!passes || *passes < 1 || *passes > UINT32_MAX)
            return "bad number of passes " + Quoted(word) + ", expected 1 to 4294967295";
        script.machine.delayLoopPassesPerTick = uint32_t(*passes);
        return {};
    }

    std::string Wake(std::string_view rest) {
        if (stage > Stage::AfterDelayLoop) return "wake must come before the program starts";
        // Raises the stage without ever lowering it. After `wake`, `clock` and `adapter` are
        // refused but `delay-loop` may still follow; after `delay-loop` the stage stays put. A
        // repeated `wake` is accepted and the last one counts.
        stage = std::max(stage, Stage::AfterAdapter);
        std::string_view word;
        if (std::string error = OneWord(rest, "when to wake", word); !error.empty()) return error;
        if (SameIgnoringCase(word, "every-tick") || SameIgnoringCase(word, "when-due")) {
            script.wakeEveryTick = SameIgnoringCase(word, "every-tick");
            return {};
        }
        return "unknown wake " + Quoted(word) + ", expected every-tick or when-due";
    }

    std::string Wait(std::string_view rest) {
        std::string_view word;
        if (std::string error = OneWord(rest, "time to wait", word); !error.empty()) return error;
        // More than two characters are required, so that a bare "ms" is reported as a bad time.
        // "250ms" is cut to "250" milliseconds, while "20" means ticks.
        const bool milliseconds =
            word.size() > 2 && SameIgnoringCase(word.substr(word.size() - 2), "ms");
        const auto count = ParseCount(milliseconds ? word.substr(0, word.size() - 2) : word);
        const std::string tooLong =
            "waiting " + std::string(word) + " runs the script past 1000 days";
        if (!count) return "bad time to wait " + Quoted(word) + ", expected N (ticks) or Nms";
        if (milliseconds) {
            // Tested before the addition, so that a huge count cannot overflow the time. The limit
            // is 86400000000 milliseconds, and a sum of two times within it still fits easily.
            if (*count >
                uint64_t(
                    std::chrono::duration_cast<std::chrono::milliseconds>(MaxScriptTime).count()))
                return tooLong;
            now += std::chrono::milliseconds(*count);
        } else {
            // N ticks: to the N-th tick edge from here, so that `wait 1` at 0 ends on tick 1;
            // `wait 0` inside a tick stays where it is rather than going back to its edge.
            if (*count > pc::TicksBy(MaxScriptTime)) return tooLong;
            now = std::max(now, pc::TimeOfTick(pc::TicksBy(now) + *count));
        }
        // The tests above bound a single wait; this one bounds the sum of all waits so far.
        if (now > MaxScriptTime) return tooLong;
        // Updated by waits alone, so a wait after the last command still gives the program that
        // much time before the script counts as ended.
        script.end = now;
        return {};
    }

    // A tap becomes two commands with the same time and line, the press before the release.
    std::string KeyCommand(std::string_view rest, bool press, bool release) {
        std::string_view name;
        if (std::string error = OneWord(rest, "key", name); !error.empty()) return error;
        const auto key = KeyByName(name);
        if (!key) return "unknown key " + Quoted(name);
        if (press) AddKey(*key, false);
        if (release) AddKey(*key, true);
        return {};
    }
    // `press KEY CHARACTER`: the character typed with the key in the user's own layout.
    std::string Press(std::string_view rest) {
        rest = TrimStart(rest);
        const std::string_view name = CutWord(rest);
        const std::string_view typed = Trim(rest);
        // Without a character this is a plain press. An empty name also ends up here, and
        // KeyCommand reports the missing key.
        if (typed.empty()) return KeyCommand(name, true, false);
        const auto key = KeyByName(name);
        if (!key) return "unknown key " + Quoted(name);
        const auto character = TypedCharacter(typed);
        if (!character)
            return "bad character " + Quoted(typed) +
                   ", expected one character of code page 437 or U+XXXX";
        // Only the press carries the character; a release is stored with 0.
        Add(KeyStroke{{key->make, key->extended, false, *character}}, {});
        return {};
    }
    std::string Release(std::string_view rest) { return KeyCommand(rest, false, true); }
    std::string Tap(std::string_view rest) { return KeyCommand(rest, true, true); }

    // The text stays one command, typed a character at a time as the program takes the keys, so
    // that a long line costs no more than its own length.
    std::string Type(std::string_view text) {
        if (text.empty()) return "missing text to type";
        // Every character is checked now, because TakeKey later takes the text byte by byte and
        // has no way to report one that no key types.
        for (size_t pos = 0; pos < text.size();) {
            // Decoding moves pos past the character; start lets the message quote all of its
            // bytes.
            const size_t start = pos;
            const auto c = DecodeUtf8At(text, pos);
            if (!c) return "the text to type is not UTF-8";
            if (KeysTyping(*c).count == 0) {
                const bool printable = *c >= 0x20 && *c != 0x7F;
                return "the US keyboard has no key for " +
                       (printable ? Quoted(text.substr(start, pos - start))
                                  : "that control character");
            }
        }
        return Add(TypedText{std::string(text)}, {});
    }

    // The words are checked in the argument, and Add drops the dump if that gave an error.
    std::string Screen(std::string_view rest) { return Add(ScreenDump{}, NoWords(rest)); }
    std::string Attrs(std::string_view rest) { return Add(AttributeDump{}, NoWords(rest)); }

    std::string Png(std::string_view rest) {
        // The whole rest of the line is the path, so it may contain blanks and needs no quotes.
        const std::string_view path = Trim(rest);
        if (path.empty()) return "missing file name";
        return Add(PngDump{std::string(path)}, {});
    }

    std::string Expect(std::string_view rest) {
        rest = TrimStart(rest);
        const std::string_view rowWord = CutWord(rest);
        // Taken before the numbers are parsed, since "checksum" stands where the row would.
        if (SameIgnoringCase(rowWord, "checksum")) return ExpectChecksum(rest);
        rest = TrimStart(rest);
        const std::string_view columnWord = CutWord(rest);
        const auto row = ParseCount(rowWord), column = ParseCount(columnWord);
        // This is the limit of the tallest text mode. Whether the row exists on the screen shown
        // at that moment is tested when the command runs.
        if (!row || *row < 1 || *row > pc::MaxTextRows)
            return "bad row " + Quoted(rowWord) + ", expected 1 to " +
                   std::to_string(pc::MaxTextRows);
        if (!column || *column < 1 || *column > pc::TextColumns)
            return "bad column " + Quoted(columnWord) + ", expected 1 to " +
                   std::to_string(pc::TextColumns);
        Expectation expectation{int(*row), int(*column), {}};
        if (rest.empty()) return "missing text to expect";
        for (size_t pos = 0; pos < rest.size();) {
            const auto c = DecodeUtf8At(rest, pos);
            if (!c) return "the expected text is not UTF-8";
            // A character outside the code page could never equal a cell, so the expectation would
            // fail on every run.
            if (pc::Cp437FromUnicode(*c) < 0)
                return "the expected text holds a character that no screen cell shows";
            // One element per character, so the size is the number of cells and not of UTF-8
            // bytes.
            expectation.text += *c;
        }
        // From column 79 of 80, two characters give 78 + 2 = 80 and fit; three give 81 and are
        // refused. CheckExpectation relies on this to read no further than the row.
        if (*column - 1 + expectation.text.size() > size_t(pc::TextColumns))
            return "the expected text runs past column " + std::to_string(pc::TextColumns);
        return Add(std::move(expectation), {});
    }

    std::string ExpectChecksum(std::string_view rest) {
        std::string_view word;
        if (std::string error = OneWord(rest, "checksum", word); !error.empty()) return error;
        const auto checksum = ParseHex32(word);
        if (!checksum) return "bad checksum " + Quoted(word) + ", expected 8 hex digits";
        return Add(ChecksumExpectation{*checksum}, {});
    }

    std::string Quit(std::string_view rest) {
        rest = Trim(rest);
        // A bare `quit` asks for status 0.
        if (rest.empty()) return Add(LeaveRequest{0}, {});
        const auto status = ParseCount(rest);
        // Exit statuses on POSIX systems carry only eight bits.
        if (!status || *status > 255) return "bad exit status " + Quoted(rest) + ", expected 0 to 255";
        return Add(LeaveRequest{int(*status)}, {});
    }

    // Unlike `score`, which fills the starting table, this prints the table as it stands when the
    // command runs.
    std::string Scores(std::string_view rest) { return Add(TableDump{}, NoWords(rest)); }

    // `score MODE PLACE POINTS "NAME"`, before the program starts.
    std::string Score(std::string_view rest) {
        // Further `score` lines pass, as the stage is then equal and not greater. The other setup
        // commands are refused from here on, since their limits lie before Scores.
        if (stage > Stage::Scores)
            return "score must come before the program starts (after clock, adapter and "
                   "delay-loop, before any other command)";
        stage = Stage::Scores;
        rest = TrimStart(rest);
        const std::string_view modeWord = CutWord(rest);
        rest = TrimStart(rest);
        const std::string_view placeWord = CutWord(rest);
        rest = TrimStart(rest);
        const std::string_view pointsWord = CutWord(rest);
        const auto mode = ParseCount(modeWord), place = ParseCount(placeWord);
        if (!mode || *mode < 1 || *mode > uint64_t(ScoreModes))
            return "bad mode " + Quoted(modeWord) + ", expected 1 to " + std::to_string(ScoreModes);
        if (!place || *place < 1 || *place > uint64_t(ScorePlaces))
            return "bad place " + Quoted(placeWord) + ", expected 1 to " +
                   std::to_string(ScorePlaces);
        const auto points = ParseSigned32(pointsWord);
        if (!points)
            return "bad points " + Quoted(pointsWord) + ", expected -2147483648 to 2147483647";
        ScoreEntry entry{int(*mode), int(*place), *points, {}};
        if (std::string error = QuotedName(Trim(rest), entry.name); !error.empty()) return error;
        // Refusing duplicates keeps the list to 9 x 10 = 90 entries at most, so a plain scan is
        // enough.
        for (const ScoreEntry& given : script.scores)
            if (given.mode == entry.mode && given.place == entry.place)
                return "a second score for mode " + std::to_string(entry.mode) + " place " +
                       std::to_string(entry.place);
        script.scores.push_back(std::move(entry));
        return {};
    }

    // The name between the first and the last double quote of `text`, as code page 437.
    static std::string QuotedName(std::string_view text, std::string& name) {
        // Two characters at least, or a lone quote would count as both the opening and the closing
        // one. Quotes further inside belong to the name: "A "B" C" gives A "B" C.
        if (text.size() < 2 || text.front() != '"' || text.back() != '"')
            return "missing name in double quotes";
        const std::string_view inside = text.substr(1, text.size() - 2);
        for (size_t pos = 0; pos < inside.size();) {
            const auto c = DecodeUtf8At(inside, pos);
            if (!c) return "the name is not UTF-8";
            const int code = pc::Cp437FromUnicode(*c);
            // Code 0 is refused here too, though `expect` accepts it.
            if (code <= 0) return "the name holds a character that code page 437 does not have";
            name += char(code);
        }
        // Measured after the conversion, at one byte per character, so accented letters count once
        // however long their UTF-8 is.
        if (name.size() > ScoreNameLength)
            return "the name is longer than " + std::to_string(ScoreNameLength) + " characters";
        return {};
    }

    std::string Disk(std::string_view rest) {
        // Looks ahead on a copy; if the first word is not "free", rest is still whole for OneWord.
        std::string_view afterFirst = Trim(rest);
        if (SameIgnoringCase(CutWord(afterFirst), "free")) return FreeBytes(afterFirst);
        std::string_view word;
        if (std::string error = OneWord(rest, "disk condition", word); !error.empty()) return error;
        static constexpr std::pair<std::string_view, pc::DiskCondition> Conditions[] = {
            {"ok", pc::DiskCondition::Ok},
            {"full", pc::DiskCondition::Full},
            {"write-protected", pc::DiskCondition::WriteProtected},
            {"not-ready", pc::DiskCondition::NotReady}};
        for (const auto& [name, condition] : Conditions)
            if (SameIgnoringCase(name, word)) return Add(DiskChange{condition, {}}, {});
        return "unknown disk condition " + Quoted(word) +
               ", expected ok, full, write-protected, not-ready or free N";
    }

    std::string FreeBytes(std::string_view rest) {
        std::string_view word;
        if (std::string error = OneWord(rest, "number of free bytes", word); !error.empty())
            return error;
        const auto bytes = ParseCount(word);
        if (!bytes) return "bad number of free bytes " + Quoted(word);
        // The condition given here has no effect: when a number is present, the host sets the free
        // space and returns before it reads the condition.
        return Add(DiskChange{pc::DiskCondition::Ok, *bytes}, {});
    }

    void AddKey(pc::KeyCode key, bool released) {
        // The result can be ignored, because Add only passes on the error it is given, and that is
        // empty.
        Add(KeyStroke{{key.make, key.extended, released, 0}}, {});
    }

    // Adds the command unless the line had an error; passes the error on.
    std::string Add(Action action, std::string error) {
        // Since now never goes back, appending keeps the commands in time order, and the host
        // depends on that order to find the next one due.
        if (error.empty()) script.commands.push_back({lineNumber, now, std::move(action)});
        return error;
    }

    Script& script;
    // Moves forward only; the setup commands compare it to enforce their order.
    Stage stage = Stage::Start;
    int lineNumber = 0;
    // The virtual time reached by the waits so far, starting at zero.
    HostTime now{};
};

// A new command needs a row here and a higher count in both places. A count that is too high would
// leave rows with an empty name and a null function pointer.
const std::array<Parser::Handler, 17> Parser::Handlers{{
    {"clock", &Parser::Clock, true},
    {"adapter", &Parser::Adapter, true},
    {"delay-loop", &Parser::DelayLoop, true},
    {"wake", &Parser::Wake, true},
    {"score", &Parser::Score, true},
    {"wait", &Parser::Wait},
    {"press", &Parser::Press},
    {"release", &Parser::Release},
    {"tap", &Parser::Tap},
    {"type", &Parser::Type},
    {"screen", &Parser::Screen},
    {"attrs", &Parser::Attrs},
    {"png", &Parser::Png},
    {"expect", &Parser::Expect},
    {"disk", &Parser::Disk},
    {"quit", &Parser::Quit},
    {"scores", &Parser::Scores},
}};

}  // namespace

bool ParseScript(std::string_view text, Script& script, ScriptError& error) {
    // Drops whatever the caller's script held. After an error it keeps what was parsed before the
    // bad line.
    script = Script{};
    Parser parser(script);
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments are counted too, so that messages give the line number an
        // editor shows.
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; end is then npos, and end + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on DOS
        // Leading blanks go; trailing ones stay, since `type` and `expect` may need them.
        line = TrimStart(line);
        // A # starts a comment only at the front of a line; further on it is ordinary text, as in
        // `type #1`.
        if (line.empty() || line.front() == '#') continue;
        if (std::string message = parser.ParseLine(number, line); !message.empty()) {
            error = {number, std::move(message)};
            return false;
        }
    }
    return true;
}

}  // namespace hosts::headless
