/*
 * Decides which code page the game's text is read in and makes that choice current. A usable
 * setting in the ini file wins; without one, the strings of the loaded database are gathered into
 * one list and handed to GuessCodePage. The database must therefore be loaded before the choice is
 * made. The decision itself only returns a page and a message; setting the page and printing
 * happen in ApplyGameCodePage.
 */
#include "runtime/app/GameCodePage.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/CodePageGuess.h"

#include <cstdio>
#include <vector>

namespace {

// The texts a player reads, the terms first: every game has its own words for the menus and
// battles even when its names happen to be plain ASCII.
std::vector<std::string> playerTexts(const TLcfDataBase& database)
{
    // Strings are copied as they are, empty and repeated ones included, so the guess sees the
    // whole list. An empty table adds nothing.
    std::vector<std::string> texts;
    const TLcfVocabulary& terms = database.Vocabulary;
    texts.insert(texts.end(), terms.Texts.begin(), terms.Texts.end());
    for (const TLcfVocabularyShop& shop : terms.Shops) {
        texts.insert(texts.end(), shop.Texts.begin(), shop.Texts.end());
    }
    for (const TLcfVocabularyInn& inn : terms.Inns) {
        texts.insert(texts.end(), inn.Texts.begin(), inn.Texts.end());
    }
    for (int32_t i = 0; i < database.Player.Count(); ++i) {
        const auto& actor = database.Player.GetAt(i);
        texts.insert(texts.end(), {actor.Name, actor.Title, actor.SkillCommandName});
    }
    for (int32_t i = 0; i < database.Skill.Count(); ++i) {
        const auto& skill = database.Skill.GetAt(i);
        texts.insert(texts.end(), {skill.Name, skill.Description, skill.UseMessage1, skill.UseMessage2});
    }
    for (int32_t i = 0; i < database.Item.Count(); ++i) {
        texts.insert(texts.end(), {database.Item.GetAt(i).Name, database.Item.GetAt(i).Description});
    }
    for (int32_t i = 0; i < database.Monster.Count(); ++i) {
        texts.push_back(database.Monster.GetAt(i).Name);
    }
    for (int32_t i = 0; i < database.Attrib.Count(); ++i) {
        texts.push_back(database.Attrib.GetAt(i).Name);
    }
    for (int32_t i = 0; i < database.Status.Count(); ++i) {
        const auto& condition = database.Status.GetAt(i);
        texts.insert(texts.end(), {condition.Name, condition.ActorMessage, condition.EnemyMessage,
                                   condition.AlreadyMessage, condition.LastsMessage, condition.WearsOffMessage});
    }
    return texts;
}

} // namespace

GameCodePageChoice ChooseGameCodePage(const IniFile& gameIni, const TLcfDataBase& database)
{
    GameCodePageChoice choice;
    // "Encoding=" with nothing after it counts as unset and leads to the guess.
    if (std::optional<std::string> setting = gameIni.Find("Norvale", "Encoding"); setting && !setting->empty()) {
        if (std::optional<CodePage> page = ParseCodePage(*setting)) {
            choice.page = *page;
            // A setting that was understood leaves the message empty, even for a page other than
            // Shift-JIS.
            return choice;
        }
        // An unknown value does not fall back to the guess: page keeps its Shift-JIS default, and
        // the message quotes the value.
        choice.message = "NORVALE_RT: Encoding=" + *setting +
                         " in NORVALE_RT.ini is no code page Norvale knows (932, 1252, 1250, 1251, 949, 936, "
                         "950); the text is read as Shift-JIS";
        return choice;
    }
    choice.page = GuessCodePage(playerTexts(database));
    // A guess of Shift-JIS stays silent; another result is reported along with the setting that
    // overrides it.
    if (choice.page != CodePage::ShiftJis) {
        choice.message = std::string("NORVALE_RT: the game's text is not Shift-JIS; it is read as ") +
                         CodePageName(choice.page) + " (Encoding= in the [Norvale] section of NORVALE_RT.ini chooses)";
    }
    return choice;
}

CodePage ApplyGameCodePage(const TLcfDataBase& database)
{
    GameCodePageChoice choice = ChooseGameCodePage(IniFile::Load(FindGameFile("NORVALE_RT.ini")), database);
    // The page is set for the whole program here, so text drawn earlier may need drawing again.
    SetGameCodePage(choice.page);
    if (!choice.message.empty()) {
        std::fprintf(stderr, "%s\n", choice.message.c_str());
    }
    return choice.page;
}
