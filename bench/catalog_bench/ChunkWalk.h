#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/catalog/Catalog.h"

// The bare walk the loading benchmarks compare against: it reads every chunk id and length at
// every nesting level, the item counts and numbers of lists, and nothing else (no field is
// stored, nothing is allocated). Which chunks hold nested records or lists is taken once, before
// the walk, from the Describe tables of sample objects:
//
//   TLcfMap sample;
//   const TWalkShape& shape = shapes.Of(sample);
//   TCatalogReader in(bytes);
//   ReadString(in);                         // the magic
//   uint64_t chunks = WalkObject(in, shape);

// The nesting of one record or list class.
struct TWalkShape {
    bool IsList = false;
    const TWalkShape* ItemShape = nullptr; // lists: the shape of their items
    std::vector<const TWalkShape*> Nested; // records: by chunk id, the nested shape or null

    const TWalkShape* NestedAt(uint32_t id) const { return id < Nested.size() ? Nested[id] : nullptr; }
};

// Builds and owns the shapes (one per class, shared by every place the class appears).
class TWalkShapes {
public:
    // The shape of sample's class. The sample may be changed (a list gets an item to ask).
    const TWalkShape& Of(TCatalogObject& sample);

private:
    std::vector<std::unique_ptr<TWalkShape>> m_shapes;
    std::vector<std::pair<const std::type_info*, const TWalkShape*>> m_byClass;
};

// Walks one record or list; returns the number of chunks seen.
uint64_t WalkObject(TCatalogReader& in, const TWalkShape& shape);

// Walks top-level chunks until the end of the input (the framing of the database file after
// its magic); shapeOf gives the shape of a top-level id or null for an opaque chunk.
uint64_t WalkTopLevel(TCatalogReader& in, const std::function<const TWalkShape*(uint32_t)>& shapeOf);
