#pragma once

#include "runtime/velin/VelinSheet.h"

#include <memory>
#include <string>
#include <vector>

class TVelinBoard;

// A cache of character-set pictures (walking figures) by file name. A character set is 288 x 256:
// eight figures of 72 x 128 in two rows of four; each figure has three frames of 24 pixels across
// and four direction rows of 32 pixels down.
class TLcfCharSetGraphic {
public:
    static constexpr int kSheetWidth = 288;
    static constexpr int kSheetHeight = 256;
    // A purge keeps at least this many names.
    static constexpr int kKeepNames = 20;

    // Applied to the sheet on every draw.
    bool Transparent = true;
    // 0 ... 7: every level takes 30 from the opacity.
    int Translucency = 0;
    // Draw without colour.
    bool Grey = false;

    // The index of the name's sheet, loading it from the asset folder "CharSet" (errors raised)
    // when it is not cached yet; either way the entry is marked as in use.
    int Acquire(const std::string& name);
    // The index of the name, or -1.
    int IndexOf(const std::string& name) const;
    TVelinSheet& Sheet(int index) { return *m_sheets.at(index); }
    int Count() const { return static_cast<int>(m_names.size()); }
    const std::string& Name(int index) const { return m_names.at(index); }
    bool Marked(int index) const { return m_marks.at(index); }

    void UnmarkAll();
    // Frees unmarked entries from the first on, but never below 20 names and never the last one.
    void Purge();
    // Frees everything.
    void Clear();

    // Depth kinds of a figure: whole, lower rows half hidden (in shallow water, bushes) and the
    // translucent kinds.
    enum DepthKind { kWhole = 0, kBottom11Half = 1, kBottom16Half = 2, kAllHalf = 3 };

    // Draws one 24 x 32 cell so that (x, y) is the middle of its bottom edge. Frame 3 shows
    // frame 1, so walking cycles 0, 1, 2, 1.
    void DrawFigure(TVelinBoard& board, int x, int y, int sheetIndex, int figure, int frame, int direction,
                    int depthKind);

    // Adds an already-made sheet under a name (marked), for pictures that do not come from files.
    int Add(const std::string& name, std::unique_ptr<TVelinSheet> sheet);

private:
    void removeAt(int index);

    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<TVelinSheet>> m_sheets;
    std::vector<bool> m_marks;
};
