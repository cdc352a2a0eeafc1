/*
 * Keeps loaded walking-figure sheets in three parallel lists of names, sheets and marks, where one
 * index addresses the same entry in each, and draws single cells from them. The marks serve a
 * sweep: UnmarkAll, then Acquire for each picture still needed, then Purge. A purge moves later
 * entries down, so indexes held from before it must be looked up again.
 */
#include "runtime/graphics/GR_CharSet.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/velin/VelinBoard.h"

#include <algorithm>

int TLcfCharSetGraphic::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TLcfCharSetGraphic::Acquire(const std::string& name)
{
    int index = IndexOf(name);
    if (index >= 0) {
        m_marks[index] = true;
        return index;
    }
    auto sheet = std::make_unique<TVelinSheet>();
    sheet->SetSize(kSheetWidth, kSheetHeight);
    // Loaded before it is listed, so that a failed load leaves the cache as it was.
    sheet->LoadFromFile(ResolveAsset(name, AssetFolder::CharSet, PictureExtensions), RaiseErrors::Yes);
    return Add(name, std::move(sheet));
}

// Does not check whether the name is listed: a repeated name gets a second entry, while IndexOf
// goes on finding the first.
int TLcfCharSetGraphic::Add(const std::string& name, std::unique_ptr<TVelinSheet> sheet)
{
    m_names.push_back(name);
    m_sheets.push_back(std::move(sheet));
    m_marks.push_back(true);
    return static_cast<int>(m_names.size()) - 1;
}

void TLcfCharSetGraphic::UnmarkAll()
{
    m_marks.assign(m_marks.size(), false);
}

void TLcfCharSetGraphic::Purge()
{
    int i = 0;
    // After a removal i stays put, because the next entry has moved into its place. The count is
    // read anew on each pass, and the bound leaves out the last entry.
    while (i < Count() - 1) {
        if (Count() < kKeepNames) {
            break;
        }
        if (m_marks[i]) {
            ++i;
        } else {
            removeAt(i);
        }
    }
}

void TLcfCharSetGraphic::Clear()
{
    m_names.clear();
    m_sheets.clear();
    m_marks.clear();
}

void TLcfCharSetGraphic::removeAt(int index)
{
    m_names.erase(m_names.begin() + index);
    m_sheets.erase(m_sheets.begin() + index);
    m_marks.erase(m_marks.begin() + index);
}

void TLcfCharSetGraphic::DrawFigure(TVelinBoard& board, int x, int y, int sheetIndex, int figure, int frame,
                                    int direction, int depthKind)
{
    if (sheetIndex < 0 || sheetIndex >= Count()) {
        return;
    }
    // Cells outside the eight figures, four frames and four directions (from damaged data)
    // show nothing.
    if (figure < 0 || figure > 7 || frame < 0 || frame > 3 || direction < 0 || direction > 3) {
        return;
    }
    TVelinSheet& sheet = *m_sheets[sheetIndex];
    int column = frame == 3 ? 1 : frame;
    // Figure 5, frame 3, direction 2 gives column 1, left 72 + 24 = 96 and top 128 + 64 = 192.
    int left = 72 * (figure % 4) + 24 * column;
    int top = 128 * (figure / 4) + 32 * direction;
    // Figures with the same picture share this sheet, so transparency, tone and opacity are set
    // anew on each draw.
    sheet.Transparent = Transparent;
    sheet.PrimaryColor().SetTone(100, 100, 100, Grey ? 0 : 100, ColorUpdate::Now);
    // Translucency 2 gives 195 and 97; the highest level, 7, still leaves 45 and 22.
    int full = 255 - 30 * std::clamp(Translucency, 0, 7);
    int half = full / 2;
    switch (depthKind) {
    case kWhole:
        sheet.Opacity = full;
        board.Draw(x - 12, y - 32, sheet, Bounds(left, top, 24, 32));
        break;
    case kBottom11Half:
        sheet.Opacity = full;
        // The upper 21 rows end at y - 11, where the lower 11 begin, so that no row is blended
        // twice.
        board.Draw(x - 12, y - 32, sheet, Bounds(left, top, 24, 21));
        sheet.Opacity = half;
        board.Draw(x - 12, y - 11, sheet, Bounds(left, top + 21, 24, 11));
        break;
    case kBottom16Half:
        sheet.Opacity = full;
        board.Draw(x - 12, y - 32, sheet, Bounds(left, top, 24, 16));
        sheet.Opacity = half;
        board.Draw(x - 12, y - 16, sheet, Bounds(left, top + 16, 24, 16));
        break;
    case kAllHalf:
        sheet.Opacity = half;
        board.Draw(x - 12, y - 32, sheet, Bounds(left, top, 24, 32));
        break;
    default:
        break;
    }
}
