/*
 * Sorts a map command's words into options and plain words, then reads the three plain ones by
 * position.
 */
#include "kit/KitMapWords.h"

#include "kit/KitNumbers.h"

bool ReadMapWords(const std::vector<std::string>& args, TakesScript takesScript, KitMapWords& words)
{
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--frame") {
            // A negative frame is refused here, as parseInt accepts "-".
            if (i + 1 >= args.size() || !parseInt(args[i + 1], words.frame) || words.frame < 0) {
                return false;
            }
            ++i;
        } else if (args[i] == "--script" && takesScript == TakesScript::Yes) {
            if (i + 1 >= args.size()) {
                return false;
            }
            words.script = args[++i];
        } else {
            // An unknown option also lands here, so added to the three expected words it fails the
            // count below.
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 3 || !parseInt(plain[1], words.mapId)) {
        return false;
    }
    words.game = plain[0];
    words.out = plain[2];
    return true;
}
