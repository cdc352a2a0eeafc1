/*
 * Encodes the built-in pictures once and serves them from one table that lasts until the program
 * ends.
 */
#include "runtime/graphics/GR_ProgramResources.h"

#include "runtime/graphics/GR_ProgramArt.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinXyz.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ProgramResources {
public:
    ProgramResources()
    {
        m_exFont = SaveBmpToBytes(makeSpecialGlyphBitmap());
        m_table.Add("BITMAP", "EXFONT", m_exFont);
        for (int i = 0; i < 3; ++i) {
            m_logos[i] = TVelinXyz::SaveToBytes(makeLogoBitmap(i + 1));
            m_table.Add("XYZ", "LOGO" + std::to_string(i + 1), m_logos[i]);
        }
    }

    const TVelinResourceModule& table() const { return m_table; }

private:
    // The encoded bytes are members declared before the table, so they are destroyed after it.
    std::vector<std::uint8_t> m_exFont;
    std::vector<std::uint8_t> m_logos[3];
    TVelinResourceTable m_table;
};

} // namespace

const TVelinResourceModule& programResources()
{
    // Built by the first call; later calls return the same table without drawing again.
    static const ProgramResources resources;
    return resources.table();
}
