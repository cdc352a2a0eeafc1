// The scenes that report back to the event: battle, shop and inn with their result cases, and the
// name input.
#include "runtime/script/ScriptCommandFamilies.h"

#include "runtime/app/MainLoop.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptData.h"
#include "runtime/script/ScriptSceneHost.h"
#include "runtime/script/ScriptSceneState.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

namespace {

using Line = TLcfEventScriptLine;
using Frame = TLcfgScriptData;
using Scripter = TLcfgBaseScripter;

void battle(Scripter& scripter, Frame& frame, const Line& line)
{
    TLcfBattleRequest request;
    switch (line.Param(0)) {
    case 0:
        request.Troop = line.Param(1);
        break;
    case 1:
        request.Troop = ScriptServices().Variable(line.Param(1));
        break;
    default:
        request.Troop = 0;
        break;
    }
    TLcfSceneCommandHost& host = SceneCommandHost();
    const TLcfgSystem* system = SceneCommandSystem();
    if (line.Param(2) == 1) {
        request.Backdrop = line.Text;
    } else if (system != nullptr && !system->BackdropOverride.empty()) {
        request.Backdrop = system->BackdropOverride;
    } else {
        request.Backdrop = host.TerrainBackdrop();
    }
    request.EscapeAllowed = line.Param(3) > 0;
    request.DefeatContinues = line.Param(4) > 0;
    request.FirstStrike = line.Param(5) != 0;
    request.Result = frame.ResultTarget(line.Indent);
    // Escape mode 1: an escape ends the event (checked before its next line); mode 2 runs the
    // escape case instead.
    scripter.BattleResultPending = line.Param(3) == 1 ? 1 : 0;
    host.StartBattle(request);
}

void shop(Scripter&, Frame& frame, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    services.MarkMessageShown();
    TLcfShopRequest request;
    request.Mode = line.Param(0);
    request.MessageSet = line.Param(1);
    // p2 and p3 are not read: the goods start at p4.
    for (int32_t i = 4; i < line.ParamCount(); ++i) {
        request.Goods.push_back(line.Param(i));
    }
    request.Result = frame.ResultTarget(line.Indent);
    TLcfSceneCommandHost& host = SceneCommandHost();
    if (!host.OpenShop(request)) {
        // No shop scene to go to: nothing was bought or sold.
        frame.BranchResult(line.Indent) = 1;
        return;
    }
    host.CloseMessage();
    SetSceneCommandScene(SceneNumber::Shop);
}

// The inn's first line: the gold window's code, the first text, a small gap, the price with the
// money unit, the second text.
std::string innQuestion(const TLcfVocabularyInn& texts, int32_t price, const std::string& unit)
{
    return "\\$" + texts.Texts[0] + '\x01' + std::to_string(price) + unit + texts.Texts[1];
}

void inn(Scripter& scripter, Frame& frame, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t price = line.Param(1);
    if (price == 0) {
        // No question: the next step rests at once.
        frame.BranchResult(line.Indent) = 0;
        services.SetInnQuestion(0);
        scripter.InnPending = 1;
        scripter.InnPrice = 0;
        return;
    }
    // A message style the vocabulary does not have asks with empty texts.
    static const TLcfVocabularyInn kNoTexts;
    const TLcfDataBase* database = TLcfDataBase::Current();
    const TLcfVocabularyInn* found = database != nullptr ? database->Vocabulary.InnSet(line.Param(0)) : nullptr;
    const TLcfVocabularyInn& texts = found != nullptr ? *found : kNoTexts;
    const std::string unit =
        database != nullptr ? database->Vocabulary.Texts[TLcfVocabulary::MoneyUnit] : std::string();

    services.MarkMessageShown();
    services.MessageStart();
    services.MessageAddLine(innQuestion(texts, price, unit));
    if (!texts.Texts[2].empty()) {
        services.MessageAddLine(texts.Texts[2]);
    }
    services.MessageAddChoice((services.Gold() < price ? "\\C[3]" : "\\C[0]") + texts.Texts[3]);
    services.MessageAddChoice("\\C[0]" + texts.Texts[4]);
    // Cancel answers 1 (leave).
    services.MessageSetCancel(2);
    services.SetInnQuestion(price);
    scripter.InnPending = 1;
    scripter.InnPrice = price;
    scripter.WaitingForMessage = 1;
    services.MessageSetChoiceTarget(frame.ResultTarget(line.Indent));
}

void nameInput(Scripter&, Frame&, const Line& line)
{
    TLcfSceneCommandHost& host = SceneCommandHost();
    if (!host.OpenNameInput(line.Param(0), line.Param(1), line.Param(2) != 0)) {
        return;
    }
    host.CloseMessage();
    SetSceneCommandScene(SceneNumber::Name);
}

} // namespace

void RegisterSceneEventCommands(TLcfScriptCommandTable& table)
{
    table.Register(10710, battle);
    table.Register(10720, shop);
    table.Register(10730, inn);
    table.Register(10740, nameInput);
}
