/*
 * Types a page of event text into the message window and then waits for a key, a choice or a
 * number. Start resets the page, so lines, options, the answer's target and the number entry have
 * to be set after it. Lines get their names and variables as they are added, and the remaining
 * codes are acted on while typing. Each Update then does one step: it counts down a wait, types
 * on, or handles the input at the page's end. The typing position, offset, colour, speed and wait
 * counter are shared by the typing methods and carry over from one frame to the next.
 */
#include "runtime/scenes/LS_Message.h"

#include "runtime/app/StartupSettings.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/CodePage.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kLineHeight = 16;
constexpr int kFaceLeftText = 80;
constexpr int kPlainText = 8;
constexpr int kLimitWithFace = 226;
constexpr int kLimitWithoutFace = 298;
// The waits are counted in calls of Update while the window is fully open.
constexpr int kShortWait = 15;
constexpr int kLongWait = 60;
constexpr int kMaxDigits = 9;
constexpr char kHalfSpace = 1;

// True when at least one of the given buttons was triggered. Without an input object no button
// counts as pressed.
bool triggered(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Triggered() & buttons) != 0;
}

bool repeated(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Repeated() & buttons) != 0;
}

// Gives 1 for zero or less. The largest n used here is 8, for nine digits, so the result stays
// within an int.
int powerOfTen(int n)
{
    int p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

} // namespace

// An empty line in the queue looks the same as an empty queue, so a caller that must tell them
// apart checks Count first.
std::string TLcfMessagePool::Take()
{
    if (m_lines.empty()) {
        return {};
    }
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

TLcfMessageWindow::TLcfMessageWindow() = default;

bool TLcfMessageWindow::inField() const
{
    return SceneEnvironment().SceneNumber() == SceneNumber::Field;
}

// Only a face on the left moves the text. One on the right just shortens the lines, which
// textLimit sees to.
bool TLcfMessageWindow::faceLeft() const
{
    TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
    return settings.FaceShown && !settings.FaceRight;
}

bool TLcfMessageWindow::instantWanted() const
{
    return IsTestPlay && MultiInput != nullptr && (MultiInput->Pressed() & TMultiInput::Shift) != 0;
}

void TLcfMessageWindow::Start()
{
    TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
    Columns = 1;
    if (!inField()) {
        Position = 2;
        Setup(0, 160, 320, 80, false);
    } else {
        Position = settings.Position;
        // The player's position is asked for only when the window has to avoid it. Without a
        // position the configured place stands.
        std::optional<int> playerY = settings.AvoidPlayer ? SceneEnvironment().PlayerScreenY() : std::nullopt;
        if (playerY) {
            // A player in the upper part sends the window to the bottom and one in the lower part
            // sends it to the top. Heights from 113 to 151 keep the configured place. A player at
            // y 100 gives Position 2 and a window at y 160.
            if (*playerY <= 112) {
                Position = 2;
            } else if (*playerY > 151) {
                Position = 0;
            }
        }
        // OpenedBefore is read here before it is set, so only the first page after a Close opens
        // with the animation.
        Setup(0, 80 * Position, 320, 80, !OpenedBefore);
        OpenedBefore = true;
    }
    if (settings.Transparent) {
        WindowSheet().FillRect(WindowSheet().GetBounds(), 0);
        FrameSheet().FillRect(FrameSheet().GetBounds(), 0);
        WindowSheet().Transparent = true;
    }

    // Whatever the last page left behind goes, including its answer target and price. Otherwise an
    // old choice setting would act on a page that has none.
    m_lines.clear();
    ItemCount = 0;
    LeftMargin = 14;
    ItemWidth = Width - 28;
    m_lineIndex = m_position = m_offset = 0;
    m_colour = 0;
    m_speed = 1;
    m_wait = 0;
    m_pageTyped = false;
    WaitForKey = NoKeyAtEnd = false;
    m_cancelValue = 0;
    m_choiceTarget = nullptr;
    m_goldCheck = false;
    m_price = 0;
    m_digits = m_value = m_variable = 0;
}

std::string ExpandMessageLine(const std::string& text, const std::function<std::string(int)>& actorName,
                              const std::function<int(int)>& variable)
{
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Two-byte characters are copied whole, because in some code pages their second byte can
        // have the value of a backslash and would be taken for a code.
        if (CharacterLength(text, i) == 2) {
            line.append(text, i, 2);
            i += 2;
            continue;
        }
        // A backslash at the very end has no code letter and is kept as it is.
        if (c != '\\' || i + 1 >= text.size()) {
            line.push_back(text[i++]);
            continue;
        }
        char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        if (code == 'N' || code == 'V') {
            size_t position = i + 2;
            int number = ReadCodeNumber(text, position);
            // The number's reader moves position past the bracket. With 25 in variable 3, \V[3]
            // becomes 25. The inserted text is not scanned again here, so codes within a name are
            // left to the typing.
            line += code == 'N' ? actorName(number) : std::to_string(variable(number));
            i = position;
        } else if (code == '\\') {
            // Stays doubled, because a single backslash would start a code when the line is typed.
            line.append("\\\\");
            i += 2;
        } else if (code == '_') {
            line.push_back(kHalfSpace);
            i += 2;
        } else {
            // Kept for the typing stage, with any bracket after it.
            line.append(text, i, 2);
            i += 2;
        }
    }
    return line;
}

// Expects a line that has been through ExpandMessageLine. A name or variable code still in it
// would lose its letter but leave its bracket in the text. As an example, \C[2]Hi\! gives Hi.
std::string PlainMessageText(const std::string& expanded)
{
    std::string plain;
    size_t i = 0;
    while (i < expanded.size()) {
        auto c = static_cast<unsigned char>(expanded[i]);
        if (CharacterLength(expanded, i) == 2) {
            plain.append(expanded, i, 2);
            i += 2;
            continue;
        }
        if (c != '\\' || i + 1 >= expanded.size()) {
            plain.push_back(expanded[i++]);
            continue;
        }
        char code = static_cast<char>(std::toupper(static_cast<unsigned char>(expanded[i + 1])));
        i += 2;
        if (code == '\\') {
            plain.push_back('\\');
        } else if (code == 'C' || code == 'S') {
            // The colour or speed with its number in brackets.
            ReadCodeNumber(expanded, i);
        }
    }
    return plain;
}

void TLcfMessageWindow::AddLine(const std::string& text)
{
    if (LineCount() >= kMaxLines) {
        return;
    }
    // A money code at the very start of the page opens the money window at once, without waiting
    // for the typing. When typing reaches the code later, ShowGold finds the window open and does
    // nothing.
    if (m_lines.empty() && text.size() >= 2 && text[0] == '\\' && text[1] == '$') {
        ShowGold();
    }
    const TLcfSceneEnvironment& environment = SceneEnvironment();
    std::string line = ExpandMessageLine(
        text, [&](int actor) { return environment.ActorName(actor); },
        [&](int variable) { return environment.Variable(variable); });
    m_lines.push_back(std::move(line));
}

void TLcfMessageWindow::AddChoice(const std::string& text)
{
    // The first option fixes where the list starts, so the page's lines have to be added before
    // it. After two lines the list begins at 16 * 2 + 8 = 40.
    if (ItemCount == 0) {
        TopMargin = kLineHeight * LineCount() + 8;
    }
    AddLine("  " + text);
    ++ItemCount;
}

void TLcfMessageWindow::ShowGold()
{
    if (!inField()) {
        return;
    }
    if (m_gold.IsCreated() && !m_gold.IsClosing()) {
        return;
    }
    bool animate = true;
    // A money window in this closing state is closed outright and set up again without the
    // animation, so it does not visibly shut and reopen.
    if (m_gold.ClosingState == 1) {
        m_gold.Close();
        animate = false;
    }
    // Sits in the right-hand corner away from the message: at the bottom (208 + 32 = 240) when the
    // message is at the top, otherwise at the top.
    m_gold.SetupAndRefresh(232, Position == 0 ? 208 : 0, 88, 32, animate);
}

void TLcfMessageWindow::SetNumberInput(int digits, int variable)
{
    // More than nine digits would not fit a 32-bit number.
    m_digits = std::clamp(digits, 0, kMaxDigits);
    m_variable = variable;
    // The entry starts from zero, not from what the variable holds.
    m_value = 0;
}

void TLcfMessageWindow::Close()
{
    TLcfWindow::Close();
    m_gold.Close();
    m_lines.clear();
    OpenedBefore = false;
}

void TLcfMessageWindow::StartClose()
{
    TLcfWindow::StartClose();
    m_gold.StartClose();
    // Only the battle scene skips the closing animation. Elsewhere the lines stay until Close, so
    // the text remains while the window shuts.
    if (SceneEnvironment().SceneNumber() == SceneNumber::Battle) {
        Close();
    }
}

void TLcfMessageWindow::Update()
{
    if (!IsCreated()) {
        return;
    }
    TLcfWindow::Update();
    m_gold.Update();
    // Neither typing nor input takes place during the opening and closing animations, so an answer
    // cannot be given twice while the window shuts.
    if (OpeningState != kOpenState || ClosingState != 0) {
        return;
    }
    // A waiting frame ends here, before the buttons are looked at. A press during a pause is
    // therefore not acted on.
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (!m_pageTyped) {
        typeText();
    } else {
        updateEnd();
    }
}

int TLcfMessageWindow::textLeft() const
{
    return faceLeft() ? kFaceLeftText : kPlainText;
}

int TLcfMessageWindow::textLimit() const
{
    return SceneEnvironment().MessageSettings().FaceShown ? kLimitWithFace : kLimitWithoutFace;
}

void TLcfMessageWindow::nextLine(bool& instant)
{
    m_position = 0;
    m_offset = 0;
    ++m_lineIndex;
    // Taken afresh for each line, so an instant-typing code in the text lasts no longer than its
    // own line.
    instant = instantWanted();
}

// Types one chunk a call, or runs on while typing is instant. Codes before a chunk are handled
// first, and one of them may end the call. When the last line is done the page is finished in the
// same call.
void TLcfMessageWindow::typeText()
{
    if (WaitForKey) {
        if (!triggered(TMultiInput::Decide | TMultiInput::Cancel)) {
            return;
        }
        WaitForKey = false;
    }
    bool instant = instantWanted();
    while (!Typed()) {
        const std::string& line = m_lines[static_cast<size_t>(m_lineIndex)];
        while (m_position < static_cast<int>(line.size()) && line[static_cast<size_t>(m_position)] == '\\') {
            if (m_position + 1 < static_cast<int>(line.size()) && line[static_cast<size_t>(m_position) + 1] == '\\') {
                // The second backslash is typed as an ordinary character.
                ++m_position;
                break;
            }
            if (!handleCode(line, instant)) {
                return;
            }
        }
        // Without this check typeChunk would read past the end of the line.
        if (m_position >= static_cast<int>(line.size())) {
            // A line that ends in codes (or an empty one) has no chunk left to type.
            nextLine(instant);
            continue;
        }
        int bytes = typeChunk(line);
        if (m_position >= static_cast<int>(line.size())) {
            nextLine(instant);
        }
        if (Typed()) {
            break;
        }
        if (instant) {
            continue;
        }
        // At speed 1 there is no extra wait. At speed 4 a two-byte character waits 4 frames and a
        // single byte 2, so wide and narrow text move at the same pace.
        if (m_speed >= 2) {
            m_wait = std::max(m_wait, bytes * m_speed / 2);
        }
        return;
    }
    finishPage();
}

// Colour and speed codes take no time and let typing go on in the same call. Other codes end the
// call unless typing is instant, even those with no effect.
bool TLcfMessageWindow::handleCode(const std::string& line, bool& instant)
{
    size_t position = static_cast<size_t>(m_position) + 1;
    char code =
        position < line.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(line[position]))) : 0;
    if (code == 'C' || code == 'S') {
        ++position;
        int n = ReadCodeNumber(line, position);
        // A colour outside 0 to 19 is ignored and the current one stays, while a speed is brought
        // into 1 to 20.
        if (code == 'C' && n >= 0 && n < kColours) {
            m_colour = n;
        } else if (code == 'S') {
            m_speed = std::clamp(n, 1, kMaxSpeed);
        }
        m_position = static_cast<int>(position);
        return true;
    }
    switch (code) {
    case '!':
        WaitForKey = true;
        // A counter of zero puts the arrow in the visible half of its blink, so it shows as soon
        // as the wait begins.
        ArrowCounter = 0;
        break;
    case '$':
        ShowGold();
        break;
    case '.':
        if (!instant) {
            m_wait = kShortWait;
        }
        break;
    case '|':
        if (!instant) {
            m_wait = kLongWait;
        }
        break;
    case '>':
        instant = true;
        break;
    case '<':
        instant = false;
        break;
    case '^':
        NoKeyAtEnd = true;
        break;
    default:
        break;
    }
    // A lone backslash at the end has no letter after it, so the step of two is held to the line's
    // length.
    m_position = std::min(m_position + 2, static_cast<int>(line.size()));
    if (instant) {
        return true;
    }
    // The code costs as much as the speed asks unless its own pause is longer. At speed 4 a short
    // pause still waits 15 frames, and a code without a pause waits 3.
    m_wait = std::max(m_wait, m_speed - 1);
    return false;
}

// A chunk is one two-byte character or up to two single bytes. It must not be called at the end of
// a line, since it reads the byte at the position unchecked.
int TLcfMessageWindow::typeChunk(const std::string& line)
{
    auto at = [&](int i) { return static_cast<unsigned char>(line[static_cast<size_t>(i)]); };
    int size = static_cast<int>(line.size());
    unsigned char c = at(m_position);
    int bytes = 1;
    const auto position = static_cast<size_t>(m_position);
    if (CharacterLength(line, position) == 2) {
        bytes = 2;
    } else if (m_position + 1 < size) {
        unsigned char next = at(m_position + 1);
        // The second byte is left for the next chunk when it starts a code or a two-byte
        // character, or is a dollar sign after something else. Speeds above 1 also type single
        // bytes one by one, except that a dollar sign still takes the byte after it.
        bool alone =
            next == '\\' || IsLeadByte(next, GameCodePage()) || (next == '$' && c != '$') || (m_speed > 1 && c != '$');
        if (!alone) {
            bytes = 2;
        }
    }
    std::string chunk = line.substr(static_cast<size_t>(m_position), static_cast<size_t>(bytes));
    // Text beyond the limit is not drawn, but position and offset still move on, so an overlong
    // line comes to its end.
    if (m_offset <= textLimit()) {
        DrawText(m_offset + textLeft(), kLineHeight * m_lineIndex + 8, true, m_colour, chunk);
    }
    // A byte is 6 pixels wide. Two dollar signs together take the width of one, and a half space
    // takes 3, so a letter and a half space advance 12 - 3 = 9.
    int advance = 6 * bytes;
    if (chunk == "$$") {
        advance -= 6;
    }
    advance -= 3 * static_cast<int>(std::count(chunk.begin(), chunk.end(), kHalfSpace));
    m_offset += advance;
    m_position += bytes;
    return bytes;
}

void TLcfMessageWindow::finishPage()
{
    m_pageTyped = true;
    ArrowCounter = 0;
    // The options were typed as ordinary lines. The cursor appears and can choose only once the
    // whole page stands.
    if (ItemCount > 0) {
        TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
        if (settings.FaceShown) {
            ItemWidth = Width - 100;
            LeftMargin = settings.FaceRight ? 14 : 86;
        }
        SetActive(true);
    }
    // The next Update only counts this down, so input at the page's end is first read in the call
    // after that.
    m_wait = 1;
}

void TLcfMessageWindow::updateEnd()
{
    // The first call after typing turns the window into a row of cells, one for each digit, 12
    // pixels apart. Being active afterwards, it takes input from the next call on.
    if (m_digits > 0 && !Active) {
        Columns = ItemCount = m_digits;
        LeftMargin = faceLeft() ? 92 : 20;
        TopMargin = kLineHeight * LineCount() + 8;
        ItemWidth = 6;
        ColumnWidth = 12;
        SetActive(true);
        return;
    }
    if (!Active) {
        if (NoKeyAtEnd || triggered(TMultiInput::Decide | TMultiInput::Cancel)) {
            StartClose();
        }
        return;
    }
    if (m_digits == 0) {
        if (triggered(TMultiInput::Decide)) {
            // Only the first option is checked against the money. The early return leaves the
            // choice open.
            if (m_goldCheck && Cursor == 0 && SceneEnvironment().Gold() < m_price) {
                SceneEnvironment().PlaySystemSound(SystemSound::Buzzer);
                return;
            }
            SceneEnvironment().PlaySystemSound(SystemSound::Decision);
            // The answer is handed over before closing starts, because the interpreter goes on
            // once the window is closing.
            answer(Cursor);
            StartClose();
        } else if (triggered(TMultiInput::Cancel) && m_cancelValue != 0) {
            SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
            // The setting is one higher than the answer, with 0 kept for no cancelling. A cancel
            // value of 2 answers 1, the second option.
            answer(m_cancelValue - 1);
            StartClose();
        }
        return;
    }
    updateNumber();
}

void TLcfMessageWindow::updateNumber()
{
    // Cursor 0 is the highest digit. With four digits and the cursor at 1, the place is 100.
    int place = powerOfTen(m_digits - 1 - std::clamp(Cursor, 0, m_digits - 1));
    int digit = (m_value / place) % 10;
    int change = 0;
    if (repeated(TMultiInput::Down)) {
        // A digit turns over without carrying into its neighbours, which keeps the value within
        // the given digits. Up on the 9 of 1950 adds -9 * 100 and gives 1050.
        change = digit == 0 ? 9 : -1;
    } else if (repeated(TMultiInput::Up)) {
        change = digit == 9 ? -9 : 1;
    }
    if (change != 0) {
        m_value += change * place;
        SceneEnvironment().PlaySystemSound(SystemSound::Cursor);
    }
    if (triggered(TMultiInput::Decide)) {
        SceneEnvironment().PlaySystemSound(SystemSound::Decision);
        SceneEnvironment().SetVariable(m_variable, m_value);
        StartClose();
    }
}

// Without a target the answer is dropped and the page simply closes.
void TLcfMessageWindow::answer(int value)
{
    if (m_choiceTarget) {
        m_choiceTarget(value);
    }
}

void TLcfMessageWindow::drawNumber()
{
    char text[16];
    // Padded with zeros to the full number of digits, so there is a character for each cell: 42
    // with four digits gives 0042. Nine digits fit the buffer.
    std::snprintf(text, sizeof text, "%.*d", m_digits, m_value);
    int y = kLineHeight * LineCount() + 8;
    // The row is painted anew at each drawing, so the old digits have to be wiped first.
    Contents().FillRect(Bounds(0, y, Contents().Width(), kLineHeight), 0);
    for (int i = 0; i < m_digits; ++i) {
        SystemGraphic().DrawText(Contents(), LeftMargin + 12 * i, y, std::string_view(text + i, 1), 0);
    }
    // The cursor's cell last: the cells overlap by two pixels.
    for (int i = 0; i < m_digits; ++i) {
        if (i != Cursor) {
            DrawCell(i, false);
        }
    }
    DrawCell(Cursor, true);
}

void TLcfMessageWindow::Draw(TVelinBoard& board)
{
    if (!IsCreated()) {
        return;
    }
    if (m_digits > 0 && Active) {
        drawNumber();
    }
    TLcfWindow::Draw(board);
    if (IsOpen()) {
        TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
        TVelinSheet* face = SceneEnvironment().FaceSheet();
        if (settings.FaceShown && face != nullptr && face->Width() > 0) {
            board.Draw(Left + (settings.FaceRight ? 256 : 16), Top + 16, *face, face->GetBounds());
        }
        bool waiting = WaitForKey || m_pageTyped;
        // The arrow belongs to key waits only, not to choices, number entries or pages that close
        // by themselves. It shows for counter values 0 to 19, hides for 20 to 39, and so on.
        if (!Active && m_digits == 0 && waiting && !NoKeyAtEnd && (ArrowCounter / 20) % 2 == 0) {
            SystemGraphic().DrawDownArrow(board, Left + Width / 2 - 8, Top + Height - 8);
        }
    }
    m_gold.Draw(board);
}
