#pragma once

#include "kit/demo/MapSketch.h"

#include <memory>

class TLcfMap;

namespace demo {

// The demo's four maps. Each is a sketch (its tiles, drawn as rows of characters) and a
// builder that paints the sketch into a map and places the events.
const MapSketch& townSketch();
const MapSketch& plainsSketch();
const MapSketch& caveSketch();
const MapSketch& houseSketch();

std::unique_ptr<TLcfMap> buildTown();
std::unique_ptr<TLcfMap> buildPlains();
std::unique_ptr<TLcfMap> buildCave();
std::unique_ptr<TLcfMap> buildHouse();

} // namespace demo
