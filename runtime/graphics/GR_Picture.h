#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/velin/VelinSheet.h"

class TLcfgScreen;
class TVelinBoard;

// One picture that scripts show above the map: an image of the "Picture" folder with its place,
// size, transparency, colour and effect, and the targets of a move in progress. Its number (1
// and up) is its layer: higher numbers are drawn on top. The image name is the item's Name
// (chunk 1). The picture is shown while its image is loaded.
class TLcfgPictureItem : public TCatalogItem {
public:
    enum Effect : int32_t { NoEffect = 0, Rotation = 1, Wave = 2 };

    explicit TLcfgPictureItem(int32_t number);
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 53; }
    void Clear() override;

    // Stores everything, stops any move and loads the image (errors raised).
    void Show(const std::string& name, double x, double y, bool movesWithMap, int32_t magnification,
              int32_t transparency, bool transparentColor, int32_t red, int32_t green, int32_t blue, int32_t saturation,
              int32_t effect, int32_t power);
    // Starts a move toward the targets over frames (0: the next update arrives).
    void Move(double x, double y, int32_t magnification, int32_t transparency, int32_t red, int32_t green, int32_t blue,
              int32_t saturation, int32_t effect, int32_t power, int32_t frames);
    // Forgets the image; the picture is no longer shown.
    void Erase();
    // Loads the image again from the name (after a save was loaded), errors raised.
    void ReloadImage();

    void Update();
    // Draws the picture with the screen's flash and shake; nothing while no image is loaded.
    void Draw(TVelinBoard& board, const TLcfgScreen& screen);
    // The map scrolled by amount (1/16 pixel): a picture that moves with the map goes the
    // other way.
    void Shift(double dx, double dy);

    bool Shown() const { return m_sheet && m_sheet->Width() > 0 && m_sheet->Height() > 0; }
    // The picture's sheet (made when first asked for).
    TVelinSheet& Sheet();

    // Saved fields, in chunk order (Name is chunk 1).
    double StartX = 0;                 // 2, centre in screen pixels
    double StartY = 0;                 // 3
    double X = 0;                      // 4
    double Y = 0;                      // 5
    uint8_t MovesWithMap = 0;          // 6
    double Magnification = 100;        // 7, percent
    double Transparency = 0;           // 8, percent
    uint8_t TransparentColor = 0;      // 9, index 0 is not drawn
    double Red = 100;                  // 11
    double Green = 100;                // 12
    double Blue = 100;                 // 13
    double Saturation = 100;           // 14
    int32_t EffectKind = NoEffect;     // 15
    double Power = 0;                  // 16
    double TargetX = 0;                // 31
    double TargetY = 0;                // 32
    int32_t TargetMagnification = 100; // 33
    int32_t TargetTransparency = 0;    // 34
    int32_t TargetRed = 100;           // 41
    int32_t TargetGreen = 100;         // 42
    int32_t TargetBlue = 100;          // 43
    int32_t TargetSaturation = 100;    // 44
    int32_t TargetPower = 0;           // 46
    int32_t Frames = 0;                // 51, frames left in the move
    double Angle = 0;                  // 52, 1/256 turn, accumulated
    int32_t Phase = 0;                 // 53, 1/256 turn

private:
    void windDownRotation();

    // Made when a picture is first shown: most of the pictures of a game never are, and a save
    // file's list can name many more of them than a game uses.
    std::unique_ptr<TVelinSheet> m_sheet;
};

// The pictures, numbered 1 and up; saved as chunk 103 of a save file. A cleared list holds
// pictures 1 ... 20, the ones every saved game has; numbers up to 50 are made when first
// shown.
//
// For the field scene, once per frame: UpdateAll() (after the screen effects), and
// DrawAll(board, screen) after the weather and the map animation; from the map state the four
// scroll notifications; on a transfer to another map EraseAll().
class TLcfgPicture : public TCatalogList<TLcfgPictureItem> {
public:
    static constexpr int32_t kSavedPictures = 20;
    static constexpr int32_t kMaxPictures = 50;

    TLcfgPicture();

    // Back to pictures 1 ... 20, all erased.
    void Clear();

    // The picture of that number (made when absent); null outside 1 ... 50.
    TLcfgPictureItem* Picture(int32_t number);

    void ShowPicture(int32_t number, const std::string& name, double x, double y, bool movesWithMap,
                     int32_t magnification, int32_t transparency, bool transparentColor, int32_t red, int32_t green,
                     int32_t blue, int32_t saturation, int32_t effect, int32_t power);
    void MovePicture(int32_t number, double x, double y, int32_t magnification, int32_t transparency, int32_t red,
                     int32_t green, int32_t blue, int32_t saturation, int32_t effect, int32_t power, int32_t frames);
    void ErasePicture(int32_t number);
    void EraseAll();
    void UpdateAll();
    // In number order, so that higher numbers cover lower ones.
    void DrawAll(TVelinBoard& board, const TLcfgScreen& screen);
    // After a save was loaded: every named picture loads its image again (errors raised) and
    // takes its transparent colour.
    void AfterLoad();

    void ScrollDown(int32_t amount);
    void ScrollUp(int32_t amount);
    void ScrollRight(int32_t amount);
    void ScrollLeft(int32_t amount);
    // The same for a scroll by (dx, dy), right and down positive: what the map state reports.
    void Scroll(int32_t dx, int32_t dy);

private:
    void shiftAll(double dx, double dy);
};
