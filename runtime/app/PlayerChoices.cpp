/*
 * Settles each display setting separately, so a scale given on the command line leaves mode, fit
 * and filter to their other sources.
 */
#include "runtime/app/PlayerChoices.h"

PlayerChoices ChoosePlayerDisplay(const CommandLine& commandLine, bool windowWord, const UserSettings& settings)
{
    PlayerChoices choices;
    if (commandLine.mode) {
        choices.mode = *commandLine.mode;
    } else if (windowWord) {
        choices.mode = ScreenMode::Window;
    } else {
        choices.mode = settings.mode.value_or(ScreenMode::FullScreen);
    }
    // Without a scale option, a 3 in the settings gives 3; the struct's own default of 2 is
    // overwritten either way.
    choices.windowScale = commandLine.scale.value_or(settings.windowScale);
    choices.presentation.fullScreenFit = commandLine.fit.value_or(settings.presentation.fullScreenFit);
    choices.presentation.filter = commandLine.filter.value_or(settings.presentation.filter);
    return choices;
}
