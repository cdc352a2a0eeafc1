#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

// Messages and input: show message, message options, face, choices, number input, key input.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

constexpr int32_t kShowMessage = 10110, kContinuation = 20110, kShowChoices = 10140, kChoiceCase = 20140,
                  kNumberInput = 10150;
constexpr int32_t kWindowLines = 4;
// The choice whose case is separate from the four answers.
constexpr int32_t kSeparateCancel = 5;

// The lines of the choices' indent after the choices line at `at`, one after another; lines of
// deeper indents (the cases' blocks) are passed over. Stops at the first line of that indent
// that each(line) refuses, or at a line of a lower indent (the end of a malformed block).
template <class Each> void forChoiceLines(const Frame& f, int32_t at, Each&& each)
{
    const int32_t indent = f.LineAt(at).Indent;
    const int32_t count = f.LineCount();
    for (int32_t i = at + 1; i < count; ++i) {
        const Line& line = f.LineAt(i);
        if (line.Indent > indent) {
            continue;
        }
        if (line.Indent < indent || !each(line)) {
            return;
        }
    }
}

// The number of choices of the choices line at `at` as they count for sharing a window.
int32_t choicesToFit(const Frame& f, int32_t at)
{
    int32_t cases = 0;
    forChoiceLines(f, at, [&](const Line& line) {
        if (line.Code != kChoiceCase) {
            return false;
        }
        ++cases;
        return true;
    });
    return f.LineAt(at).Param(0) == kSeparateCancel ? cases - 1 : cases;
}

void newPageUnlessShowing(TLcfScriptServices& services)
{
    if (!services.MessageVisible() || services.MessageClosingState() > 0) {
        services.MarkMessageShown();
        services.MessageStart();
    }
}

// The choices line at `at` into the window (its LineIndex already past it).
void offerChoices(Scripter& s, Frame& f, int32_t at)
{
    TLcfScriptServices& services = ScriptServices();
    const Line& line = f.LineAt(at);
    newPageUnlessShowing(services);
    services.MessageSetCancel(line.Param(0));
    forChoiceLines(f, at, [&](const Line& candidate) {
        if (candidate.Code != kChoiceCase || candidate.Param(0) < 0 || candidate.Param(0) > 3) {
            return false;
        }
        services.MessageAddChoice(candidate.Text);
        return true;
    });
    s.WaitingForMessage = 1;
    services.MessageSetChoiceTarget(f.ResultTarget(line.Indent));
}

void askNumber(Scripter& s, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    newPageUnlessShowing(services);
    services.MessageSetNumberInput(line.Param(0), line.Param(1));
    s.WaitingForMessage = 1;
}

void showMessage(Scripter& s, Frame& f, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    services.MarkMessageShown();
    services.MessageStart();
    services.MessageAddLine(line.Text);
    while (f.LineAt(f.LineIndex).Code == kContinuation) {
        services.MessageAddLine(f.LineAt(f.LineIndex).Text);
        ++f.LineIndex;
    }
    s.WaitingForMessage = 1;
    // Choices or a number input right after the message share its window when they fit.
    const int32_t next = f.LineIndex;
    const Line& following = f.LineAt(next);
    const int32_t lines = services.MessageLineCount();
    if (following.Code == kShowChoices && choicesToFit(f, next) + lines <= kWindowLines) {
        f.LineIndex = next + 1;
        offerChoices(s, f, next);
    } else if (following.Code == kNumberInput && lines < kWindowLines) {
        f.LineIndex = next + 1;
        askNumber(s, following);
    }
}

void messageOptions(Scripter&, Frame&, const Line& line)
{
    ScriptServices().SetMessageOptions(line.Param(0), line.Param(1), line.Param(2) != 0, line.Param(3) != 0);
}

void faceGraphic(Scripter&, Frame&, const Line& line)
{
    ScriptServices().SetFace(line.Text, line.Param(0), line.Param(1) != 0, line.Param(2) != 0);
}

void showChoices(Scripter& s, Frame& f, const Line&)
{
    offerChoices(s, f, f.LineIndex - 1);
}

void numberInput(Scripter& s, Frame&, const Line& line)
{
    askNumber(s, line);
}

void keyInput(Scripter& s, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    s.KeyVariable = line.Param(0);
    s.KeyDirections = line.Param(2) != 0;
    s.KeyDecision = line.Param(3) != 0;
    s.KeyCancel = line.Param(4) != 0;
    if (line.Param(1) != 0) {
        s.WaitingForKey = 1;
        services.UpdateInput();
        return;
    }
    services.SetVariable(s.KeyVariable, s.ReadKeyCode(Scripter::KeyMode::Held));
    services.RefreshPages();
}

} // namespace

void RegisterMessageCommands(TLcfScriptCommandTable& table)
{
    table.Register(kShowMessage, showMessage);
    table.Register(10120, messageOptions);
    table.Register(10130, faceGraphic);
    table.Register(kShowChoices, showChoices);
    table.Register(kNumberInput, numberInput);
    table.Register(11610, keyInput);
}
