// The settings a map inherits down the map tree, and the troops it can meet.
#include "runtime/database/LD_MapTree.h"

namespace {

// Gives the raw value of one setting, so that a single walk up the tree can serve all five. A
// result of 0 sends that walk on to the parent.
uint8_t settingOf(const TLcfMapTreeItem& node, TLcfMapSetting setting)
{
    switch (setting) {
    case TLcfMapSetting::Music:
        return node.MusicMode;
    case TLcfMapSetting::Backdrop:
        return node.BackdropMode;
    case TLcfMapSetting::Teleport:
        return node.Teleport;
    case TLcfMapSetting::Escape:
        return node.Escape;
    case TLcfMapSetting::Save:
        return node.Save;
    }
    return 0;
}

} // namespace

const TLcfMapTreeItem* TLcfMapTree::DecidingNode(int32_t map, TLcfMapSetting setting) const
{
    // A tree from a file may name missing parents or run in a circle; the walk ends at a missing
    // node and never takes more steps than there are nodes.
    const TLcfMapTreeItem* node = Find(map);
    for (int32_t steps = 0; node != nullptr && steps <= Count(); ++steps) {
        if (settingOf(*node, setting) != 0) {
            return node;
        }
        // The root's parent number is normally 0 too, so without this stop the walk would keep
        // finding the root until the step limit ended it.
        if (node->Number == 0) {
            return nullptr;
        }
        node = Find(node->Parent);
    }
    return nullptr;
}

const TLcfMusic* TLcfMapTree::MusicToPlay(int32_t map) const
{
    const TLcfMapTreeItem* node = DecidingNode(map, TLcfMapSetting::Music);
    // Mode 1 also ends the walk: a map with mode 1 under a parent with mode 2 gives null, and the
    // parent's music is not considered. The returned pointer leads into the node, so it must not
    // be kept past a Clear or a new load.
    if (node != nullptr && node->MusicMode == TLcfMapTreeItem::kMusicPlay) {
        return &node->Music;
    }
    return nullptr;
}

std::optional<std::string> TLcfMapTree::Backdrop(int32_t map) const
{
    const TLcfMapTreeItem* node = DecidingNode(map, TLcfMapSetting::Backdrop);
    if (node == nullptr) {
        return std::nullopt;
    }
    // An empty string and nullopt differ for the caller: the first clears the override, the second
    // leaves it alone.
    return node->BackdropMode == TLcfMapTreeItem::kBackdropNamed ? node->BackdropName : std::string();
}

std::optional<bool> TLcfMapTree::Allowed(int32_t map, TLcfMapSetting setting) const
{
    const TLcfMapTreeItem* node = DecidingNode(map, setting);
    if (node == nullptr) {
        return std::nullopt;
    }
    // A deciding value other than 1 counts as forbidden, not just 2.
    return settingOf(*node, setting) == TLcfMapTreeItem::kAllowed;
}

std::vector<int32_t> TLcfMapTree::EncounterTroops(int32_t map, int32_t x, int32_t y) const
{
    std::vector<int32_t> troops;
    auto addTroops = [&troops](const TLcfMapTreeItem& node) {
        for (int32_t i = 0; i < node.Encounters.Count(); ++i) {
            troops.push_back(node.Encounters.ItemAt(i)->Troop);
        }
    };
    // Encounters are not inherited: a map without troops adds none here, whatever its parent
    // lists. Areas are still searched when the map has no node.
    if (const TLcfMapTreeItem* node = Find(map)) {
        addTroops(*node);
    }
    for (int32_t i = 0; i < Count(); ++i) {
        const TLcfMapTreeItem& node = *ItemAt(i);
        // Only direct children count, so an area below another map is passed over. Overlapping
        // areas each add their troops, and repeats stay: a map with troops 1 and 2 and a matching
        // area with troop 2 give 1, 2, 2.
        if (node.IsArea() && node.Parent == map && node.AreaContains(x, y)) {
            addTroops(node);
        }
    }
    return troops;
}
