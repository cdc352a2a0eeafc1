#include "kit/KitCommand.h"
#include "kit/KitGameMap.h"
#include "kit/KitMapWords.h"
#include "kit/KitNumbers.h"

#include "runtime/app/Screenshot.h"
#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenRender.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/FileBytes.h"
#include "runtime/velin/VelinBoard.h"

#include <cstdio>
#include <map>
#include <sstream>

// norvale-kit render-screen: the view of a map after a script of screen commands has run for a
// number of frames. The script has one command a line, "FRAME NAME ARGUMENTS...", run when the
// frame count reaches FRAME (lines in any order; "#" starts a comment):
//   tint R G B SATURATION FRAMES            flash R G B LEVEL FRAMES
//   shake STRENGTH SPEED FRAMES             weather KIND STRENGTH   (1 rain 2 snow 3 fog 4 sand)
//   show N NAME X Y MAG TRANSPARENCY KEY R G B SATURATION EFFECT POWER [WITHMAP]
//   move N X Y MAG TRANSPARENCY R G B SATURATION EFFECT POWER FRAMES
//   erase N                                 scroll X Y   (the view's scroll, in pixels)
//   panorama NAME LOOPX LOOPY AUTOX SPEEDX AUTOY SPEEDY
//   animation ID WHOLESCREEN                (on a character standing at the view's centre)

namespace {

int usage()
{
    std::fprintf(stderr, "usage: norvale-kit render-screen GAME MAPID OUT.png [--frame N] [--script FILE]\n");
    return 2;
}

// The map file's panorama, or the one a script command set, at the view's scroll.
class KitPanoramaMap : public TLcfgPanoramaSource {
public:
    explicit KitPanoramaMap(const TLcfMap& map) : m_map(map) {}
    TLcfgPanoramaMap PanoramaMap() const override
    {
        TLcfgPanoramaMap m = Override;
        if (m.Name.empty()) {
            m.Used = m_map.PanoramaUsed != 0;
            m.Name = m_map.PanoramaName;
            m.LoopX = m_map.PanoramaLoopX != 0;
            m.LoopY = m_map.PanoramaLoopY != 0;
            m.AutoScrollX = m_map.PanoramaAutoX != 0;
            m.SpeedX = m_map.PanoramaSpeedX;
            m.AutoScrollY = m_map.PanoramaAutoY != 0;
            m.SpeedY = m_map.PanoramaSpeedY;
        }
        m.Width = m_map.Width;
        m.Height = m_map.Height;
        m.WrapsX = (m_map.Wrap & TLcfMap::kWrapHorizontal) != 0;
        m.WrapsY = (m_map.Wrap & TLcfMap::kWrapVertical) != 0;
        m.ScrollX = ScrollX;
        m.ScrollY = ScrollY;
        return m;
    }
    TLcfgPanoramaMap Override;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;

private:
    const TLcfMap& m_map;
};

// The one character an animation of the script plays on.
class KitTarget : public TLcfgScreenTargets {
public:
    bool Exists(int32_t target) const override { return target == 10001; }
    TPoint ScreenPosition(int32_t) const override { return TPoint{160, 128}; }
    void Flash(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
};

struct ScriptLine {
    int number;
    std::string name;
    std::vector<std::string> words;
    std::vector<int> values; // the words as numbers (0 where a word is not one)
    int at(size_t i) const { return i < values.size() ? values[i] : 0; }
};

std::multimap<int, ScriptLine> readScript(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::multimap<int, ScriptLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        std::string first;
        ScriptLine line{number, {}, {}, {}};
        int frame = 0;
        if (!(words >> first)) {
            continue;
        }
        if (!parseInt(first, frame) || !(words >> line.name)) {
            throw Exception("render-screen: line " + std::to_string(number) + " is not \"FRAME NAME ...\"");
        }
        for (std::string w; words >> w;) {
            int v = 0;
            parseInt(w, v);
            line.words.push_back(w);
            line.values.push_back(v);
        }
        lines.emplace(frame, std::move(line));
    }
    return lines;
}

void runLine(const ScriptLine& l, TLcfgScreen& screen, TLcfgPicture& pictures, TLcfgPanorama& panorama,
             KitPanoramaMap& source)
{
    if (l.name == "tint") {
        screen.StartTint(l.at(0), l.at(1), l.at(2), l.at(3), l.at(4));
    } else if (l.name == "flash") {
        screen.StartFlash(l.at(0), l.at(1), l.at(2), l.at(3), l.at(4));
    } else if (l.name == "shake") {
        screen.StartShake(l.at(0), l.at(1), l.at(2));
    } else if (l.name == "weather") {
        screen.SetWeather(l.at(0), l.at(1));
    } else if (l.name == "show" && l.words.size() >= 13) {
        pictures.ShowPicture(l.at(0), l.words[1], l.at(2), l.at(3), l.at(13) != 0, l.at(4), l.at(5), l.at(6) != 0,
                             l.at(7), l.at(8), l.at(9), l.at(10), l.at(11), l.at(12));
    } else if (l.name == "move") {
        pictures.MovePicture(l.at(0), l.at(1), l.at(2), l.at(3), l.at(4), l.at(5), l.at(6), l.at(7), l.at(8), l.at(9),
                             l.at(10), l.at(11));
    } else if (l.name == "erase") {
        pictures.ErasePicture(l.at(0));
    } else if (l.name == "scroll") {
        // The map's scroll moves first: the panorama reads it when it places itself.
        const int32_t dx = l.at(0) * 16 - source.ScrollX, dy = l.at(1) * 16 - source.ScrollY;
        source.ScrollX += dx;
        source.ScrollY += dy;
        screen.Scroll(dx, dy);
        pictures.Scroll(dx, dy);
        panorama.Scroll(dx, dy);
    } else if (l.name == "panorama" && !l.words.empty()) {
        TLcfgPanoramaMap& o = source.Override;
        o.Used = true;
        o.Name = l.words[0];
        o.LoopX = l.at(1) != 0;
        o.LoopY = l.at(2) != 0;
        o.AutoScrollX = l.at(3) != 0;
        o.SpeedX = l.at(4);
        o.AutoScrollY = l.at(5) != 0;
        o.SpeedY = l.at(6);
        panorama.Reload();
    } else if (l.name == "animation") {
        screen.ShowMapAnimation(l.at(0), 10001, l.at(1) != 0);
    } else {
        throw Exception("render-screen: line " + std::to_string(l.number) + ": unknown command or too few values");
    }
}

int runRenderScreen(const std::vector<std::string>& args)
{
    KitMapWords words;
    if (!ReadMapWords(args, TakesScript::Yes, words)) {
        return usage();
    }
    const int frames = words.frame;
    KitGameMap game;
    game.Load(words.game, words.mapId);
    TLcfMap& map = game.map;
    TLcfMapGraphicSet& graphics = *game.graphics;
    const std::multimap<int, ScriptLine> script =
        words.script.empty() ? std::multimap<int, ScriptLine>{} : readScript(words.script);

    TLcfgScreen screen;
    KitTarget target;
    screen.SetTargets(&target);
    TLcfgPicture pictures;
    KitPanoramaMap source(map);
    TLcfgPanorama panorama;
    panorama.SetSource(&source);
    panorama.EnterMap();
    // Commands of frame 0 run before the first update; frame n's after n updates.
    for (int frame = 0;; ++frame) {
        const auto [first, last] = script.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            runLine(it->second, screen, pictures, panorama, source);
        }
        if (frame == frames) {
            break;
        }
        screen.Update();
        pictures.UpdateAll();
        panorama.AutoScroll();
    }
    TVelinBoard board;
    RenderScreenView(board, map, graphics, panorama, screen, pictures, source.ScrollX, source.ScrollY, frames);
    WriteBoardPng(board, words.out);
    return 0;
}

const KitCommand renderScreen{"render-screen", "GAME MAPID OUT.png [--frame N] [--script FILE]",
                              "draw a map's screen with panorama, weather, pictures and effects after a script of "
                              "screen commands has run N frames",
                              &runRenderScreen};

} // namespace
