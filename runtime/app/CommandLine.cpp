/*
 * Turns the program's arguments and the text of an input script into plain structures, and
 * supplies the texts and the folder choice needed at startup. Both parsers work from front to
 * back, stop at the first mistake and report it in the result's error string instead of throwing,
 * so a caller must look at error before using the rest. Numbers of frames and the window scale go
 * through one strict parser. No state is kept between calls.
 */
#include "runtime/app/CommandLine.h"

#include "runtime/platform/FileFinder.h"
#include "runtime/platform/VirtualKeys.h"

#include <algorithm>
#include <charconv>

namespace {

// A whole decimal number from 0 to 2^31 − 1.
std::optional<int> parseCount(std::string_view text)
{
    int value = 0;
    // from_chars would accept a minus sign, and "-0" would then pass as 0, so signs are refused
    // beforehand.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12a" parses as 12 but stops before the end, while "2147483648"
    // reaches the end with an out-of-range error.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLineResult result;
    CommandLine& cl = result.commandLine;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Searching backwards from position 0 can only match a prefix. An argument with a single
        // dash, such as "-5", is therefore kept as a word.
        if (arg.rfind("--", 0) != 0) {
            cl.words.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so "--game=a=b" gives the name "--game" and the value "a=b".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Takes the text after "=", else the next argument. Advancing i makes the loop skip that
        // argument, so call this at most once per option. The next argument is taken even when it
        // begins with "--": "--game --headless" names a folder "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < args.size()) {
                return args[++i];
            }
            return std::nullopt;
        };
        // The target is set even when an inline value is refused; the error check at the end of
        // the loop then ends the parse.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                result.error = "option " + name + " takes no value";
            }
            target = true;
        };
        if (name == "--headless") {
            flag(cl.headless);
        } else if (name == "--help") {
            flag(cl.help);
        } else if (name == "--version") {
            flag(cl.version);
        } else if (name == "--report-frames") {
            flag(cl.reportFrames);
        } else if (name == "--fullscreen" || name == "--window") {
            // The mode is no bool, so flag gets a throwaway target and serves only to refuse an
            // inline value. When both options are given, the later one wins.
            bool set = false;
            flag(set);
            cl.mode = name == "--window" ? ScreenMode::Window : ScreenMode::FullScreen;
        } else if (name == "--scale" || name == "--fit" || name == "--filter") {
            std::optional<std::string> v = value();
            // A missing value becomes an empty string, which none of the three options accepts, so
            // it ends in the same message as a wrong one.
            std::string given = v ? *v : std::string();
            if (name == "--scale") {
                std::optional<int> n = parseCount(given);
                // The range is spelled out in this message and in CommandLineHelp too; a change of
                // kMaxWindowScale has to reach both texts.
                if (!n || *n < 1 || *n > kMaxWindowScale) {
                    result.error = "--scale needs 1, 2, 3 or 4, not \"" + given + "\"";
                } else {
                    cl.scale = *n;
                }
            } else if (name == "--fit") {
                if (given == "aspect" || given == "integer") {
                    cl.fit = given == "aspect" ? PictureFit::Aspect : PictureFit::Integer;
                } else {
                    result.error = "--fit needs aspect or integer, not \"" + given + "\"";
                }
            } else if (given == "nearest" || given == "sharp") {
                cl.filter = given == "nearest" ? ScaleFilter::Nearest : ScaleFilter::SharpBilinear;
            } else {
                result.error = "--filter needs nearest or sharp, not \"" + given + "\"";
            }
        } else if (name == "--game" || name == "--frames" || name == "--input" || name == "--screenshot" ||
                   name == "--audio-log" || name == "--record-input" || name == "--seed") {
            std::optional<std::string> v = value();
            // "--game=" is refused like a missing value, so the branches below can rely on a
            // non-empty string.
            if (!v || v->empty()) {
                result.error = "option " + name + " needs a value";
            } else if (name == "--game") {
                cl.game = *v;
            } else if (name == "--input") {
                cl.inputFile = *v;
            } else if (name == "--audio-log") {
                cl.audioLog = *v;
            } else if (name == "--record-input") {
                cl.recordInput = *v;
            } else if (name == "--seed") {
                // parseCount stops at 2147483647, too low for a seed. Parsing into an unsigned
                // type makes from_chars refuse a minus sign by itself, and 4294967296 fails as out
                // of range.
                uint32_t n = 0;
                const char* last = v->data() + v->size();
                auto [end, failure] = std::from_chars(v->data(), last, n);
                if (failure != std::errc() || end != last) {
                    result.error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
                } else {
                    cl.seed = n;
                }
            } else if (name == "--frames") {
                std::optional<int> n = parseCount(*v);
                if (!n || *n < 1) {
                    result.error = "--frames needs a whole number of frames above 0, not \"" + *v + "\"";
                } else {
                    cl.frames = *n;
                }
            } else {
                // The first colon ends the frame, so the path may hold more of them: "10:a:b.png"
                // is frame 10 and path "a:b.png".
                size_t colon = v->find(':');
                std::optional<int> frame = colon == std::string::npos ? std::nullopt : parseCount(v->substr(0, colon));
                // Without a colon frame is empty and the test ends there, before colon + 1 could
                // wrap to 0. For "10:" colon is 2, and 3 >= 3 refuses the empty path.
                if (!frame || *frame < 1 || colon + 1 >= v->size()) {
                    result.error = "--screenshot needs FRAME:PATH with a frame above 0, not \"" + *v + "\"";
                } else {
                    cl.screenshots.push_back({*frame, v->substr(colon + 1)});
                }
            }
        } else {
            result.error = "unknown option " + name + " (see --help)";
        }
        // Options read before the mistake stay in the result, unlike the events of a failed input
        // script.
        if (!result.error.empty()) {
            return result;
        }
    }
    return result;
}

InputScriptResult ParseInputScript(std::string_view text)
{
    InputScriptResult result;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a newline end is npos: the line is then all the remaining text, and the next
        // statement empties text to end the loop.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Trimming "\r" lets scripts with Windows line endings parse; otherwise it would become
        // part of the key name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Records the reason with the line number, counting blank and comment lines, and drops the
        // events gathered so far. It does not leave the function, so each use is followed by a
        // return.
        auto bad = [&](const std::string& why) {
            result.error = "input script line " + std::to_string(lineNumber) + ": " + why;
            result.events.clear();
        };
        size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) {
            bad("expected \"FRAME +KEY\" or \"FRAME -KEY\"");
            return result;
        }
        std::optional<int> frame = parseCount(line.substr(0, space));
        std::string_view change = line.substr(space);
        while (!change.empty() && (change.front() == ' ' || change.front() == '\t'))
            change.remove_prefix(1);
        if (!frame || *frame < 1) {
            bad("the frame must be a whole number above 0");
            return result;
        }
        // The sign needs at least one character after it, so a lone "+" stops here and the name
        // lookups never get an empty name.
        if (change.size() < 2 || (change.front() != '+' && change.front() != '-')) {
            bad("expected +KEY or -KEY after the frame");
            return result;
        }
        // Keyboard names go first and 0 means no such key; only then is the name tried as a pad
        // button. Each event thus holds either a nonzero key or a pad button.
        int key = virtualKeyFromName(change.substr(1));
        std::optional<PadButton> pad = key == 0 ? padButtonFromName(change.substr(1)) : std::nullopt;
        if (key == 0 && !pad) {
            bad("unknown key \"" + std::string(change.substr(1)) + "\"");
            return result;
        }
        result.events.push_back({*frame, key, change.front() == '+', pad});
    }
    // Lines may come in any frame order. The sort must be stable: a press and a release of one key
    // in the same frame would otherwise be able to change places.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return result;
}

std::string ProgramVersion()
{
    return "NORVALE_RT (Norvale) 0.1.0";
}

std::string CommandLineHelp()
{
    // This text is separate from the names ParseCommandLine compares, so a new option has to be
    // added in both places.
    return "Usage: NORVALE_RT [options] [BattleTest|TestPlay] [HideTitle] [Window] [TROOP]\n"
           "\n"
           "Plays the game in the game folder. The words are the editor's: word 1 BattleTest or\n"
           "TestPlay, word 2 HideTitle, word 3 Window (else full screen), word 4 the battle test's troop.\n"
           "\n"
           "Options:\n"
           "  --game DIR             the game folder (default: the program's folder when it holds\n"
           "                         NORVALE_RT.ldb, else the current folder)\n"
           "  --window, --fullscreen start in a window or full screen (default: word 3, else the\n"
           "                         settings file, else full screen)\n"
           "  --scale N              the window's size, 1 to 4 times 320 x 240 (default 2)\n"
           "  --fit aspect|integer   full screen as large as the shape allows, or whole multiples\n"
           "  --filter nearest|sharp nearest neighbour, or sharp bilinear between whole multiples\n"
           "  --headless             no window, no sound device, frames back to back\n"
           "  --frames N             end cleanly after N frames\n"
           "  --input FILE           replay key changes, one \"FRAME +KEY\" or \"FRAME -KEY\" per line\n"
           "                         (KEY PadA, PadB, PadStart, PadUp ... presses a virtual gamepad)\n"
           "  --screenshot FRAME:PATH  write the picture after that frame as a PNG (repeatable)\n"
           "  --audio-log PATH       write one line per audio call with its arguments\n"
           "  --record-input FILE    write this session's key changes as a script for --input\n"
           "  --seed N               seed the game's random draws (headless runs take 1 without it)\n"
           "  --report-frames        print how many frames ran when the program ends\n"
           "  --help                 this text\n"
           "  --version              the program's version\n"
           "\n"
           "The settings file ~/.config/norvale/norvale.ini ($XDG_CONFIG_HOME/norvale/norvale.ini) keeps\n"
           "the same display choices, the music and sound volumes, the soundfont and the screenshot\n"
           "folder (see the manual page).\n"
           "\n"
           "Keys: F4 or Alt+Enter full screen, F5 window size, F12 back to the title, Print Screen\n"
           "a screenshot into the pictures folder.\n";
}

std::string ChooseGameFolder(const std::optional<std::string>& option, const std::string& programFolder,
                             const std::string& currentFolder)
{
    // The option is returned without looking for a game in it, so a wrong folder is not replaced
    // by another.
    if (option) {
        return *option;
    }
    // An empty program folder means it is unknown and is not searched.
    if (!programFolder.empty() &&
        FileFinder::Shared().find(programFolder, {"NORVALE_RT.ldb"}, FileFinder::Kind::File)) {
        return programFolder;
    }
    return currentFolder;
}

std::string NoGameMessage(const std::string& folder, const std::string& demoFolder)
{
    // The text ends without a newline, with or without the demo part.
    std::string text = "No game found in " + folder +
                       ".\nStart NORVALE_RT in a game folder (one that holds NORVALE_RT.ldb) or point it at one:\n"
                       "    NORVALE_RT --game /path/to/game";
    if (!demoFolder.empty()) {
        text += "\nThe demo game that comes with Norvale:\n    NORVALE_RT --game " + demoFolder;
    }
    return text;
}
