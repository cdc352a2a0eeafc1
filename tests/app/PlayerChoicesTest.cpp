/*
 * Checks how ChoosePlayerDisplay merges three sources into the display settings: the command line
 * first, then the window word, then the settings file. The mode is tested as a table of
 * combinations; scale, fit and filter are tested by adding one source after another.
 */
#include "runtime/app/PlayerChoices.h"

#include <gtest/gtest.h>

TEST(PlayerChoices, TheCommandLineOverTheEditorsWordOverTheSettingsFile)
{
    using M = ScreenMode;
    struct Case {
        std::optional<M> option;
        // Only true decides anything. False is no vote for full screen: the setting Window still
        // wins with it.
        bool windowWord;
        std::optional<M> setting;
        M expected;
    } cases[] = {
        {std::nullopt, false, std::nullopt, M::FullScreen}, // as the original: full screen without word 3
        {std::nullopt, true, std::nullopt, M::Window},      {std::nullopt, false, M::Window, M::Window},
        {std::nullopt, true, M::FullScreen, M::Window},     {M::FullScreen, true, M::Window, M::FullScreen},
        {M::Window, false, M::FullScreen, M::Window},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        cl.mode = c.option;
        UserSettings settings;
        settings.mode = c.setting;
        EXPECT_EQ(ChoosePlayerDisplay(cl, c.windowWord, settings).mode, c.expected);
    }
}

TEST(PlayerChoices, ScaleFitAndFilterFromTheOptionElseTheFile)
{
    UserSettings settings;
    CommandLine cl;
    // With neither options nor settings changed, the built-in values show.
    PlayerChoices plain = ChoosePlayerDisplay(cl, false, settings);
    EXPECT_EQ(plain.windowScale, 2);
    EXPECT_EQ(plain.presentation, PresentationOptions{});

    settings.windowScale = 4;
    settings.presentation = {PictureFit::Integer, ScaleFilter::SharpBilinear};
    PlayerChoices fromFile = ChoosePlayerDisplay(cl, false, settings);
    EXPECT_EQ(fromFile.windowScale, 4);
    EXPECT_EQ(fromFile.presentation, settings.presentation);

    // An option replaces just its own value, so the fit stays Integer from the file while scale
    // and filter change.
    cl.scale = 1;
    cl.filter = ScaleFilter::Nearest;
    PlayerChoices both = ChoosePlayerDisplay(cl, false, settings);
    EXPECT_EQ(both.windowScale, 1);
    EXPECT_EQ(both.presentation.fullScreenFit, PictureFit::Integer);
    EXPECT_EQ(both.presentation.filter, ScaleFilter::Nearest);
}
