/*
 * Counts the chunks in catalog bytes while reading little more than ids, lengths and list
 * numbering. Shapes come first: sample objects are asked which chunk ids hold nested objects, and
 * the answers are kept per class. The walk then recurses along those shapes, WalkObject handing
 * each record to walkRecord and walkRecord going back to WalkObject for a nested chunk.
 */
#include "bench/catalog_bench/ChunkWalk.h"

#include <typeinfo>

namespace {

// The item class of a list, found by asking the list for an item.
class TListProbe {
public:
    static TCatalogItem& anyItem(TCatalog& list)
    {
        if (list.Count() == 0) {
            list.Item(1);
        }
        return *list.ItemAt(0);
    }
};

} // namespace

const TWalkShape& TWalkShapes::Of(TCatalogObject& sample)
{
    // typeid of a reference gives the object's dynamic class, so samples of different classes get
    // separate shapes.
    const std::type_info& type = typeid(sample);
    for (const auto& [known, shape] : m_byClass) {
        if (*known == type) {
            return *shape;
        }
    }
    auto owned = std::make_unique<TWalkShape>();
    TWalkShape* shape = owned.get();
    // The shape is registered before its fields are explored, so a class that contains itself
    // finds this entry instead of recursing forever. Growing the vector moves only the owning
    // pointers, so shape stays valid.
    m_shapes.push_back(std::move(owned));
    m_byClass.emplace_back(&type, shape);

    if (auto* list = dynamic_cast<TCatalog*>(&sample)) {
        shape->IsList = true;
        shape->ItemShape = &Of(TListProbe::anyItem(*list));
    } else if (auto* record = dynamic_cast<TCatalogBaseItem*>(&sample)) {
        for (int32_t id = 1; id <= TCatalogBaseItem::kLastSavedId; ++id) {
            // A fresh descriptor for each id keeps the previous answer from leaking into this one.
            TCatalogVarData d;
            record->Describe(id, d, true);
            if (d.Kind == TCatalogKind::Object || d.Kind == TCatalogKind::ObjectAlt) {
                const TWalkShape& nested = Of(*static_cast<TCatalogObject*>(d.Field));
                // Grown on demand: a nested id 5 makes six entries, with null in the gaps.
                if (shape->Nested.size() <= static_cast<size_t>(id)) {
                    shape->Nested.resize(static_cast<size_t>(id) + 1, nullptr);
                }
                shape->Nested[static_cast<size_t>(id)] = &nested;
            }
        }
    }
    return *shape;
}

namespace {

uint64_t walkRecord(TCatalogReader& in, const TWalkShape& shape)
{
    uint64_t chunks = 0;
    for (;;) {
        // Id 0 ends the record and has no length after it.
        const uint32_t id = ReadNumber(in);
        if (id == 0) {
            return chunks;
        }
        const uint32_t length = ReadNumber(in);
        // Sub has to move in past the payload, since an opaque chunk is skipped by nothing else.
        TCatalogReader payload = in.Sub(length);
        ++chunks;
        if (const TWalkShape* nested = shape.NestedAt(id)) {
            chunks += WalkObject(payload, *nested);
        }
    }
}

} // namespace

uint64_t WalkObject(TCatalogReader& in, const TWalkShape& shape)
{
    if (!shape.IsList) {
        return walkRecord(in, shape);
    }
    uint64_t chunks = 0;
    const uint32_t count = ReadNumber(in);
    for (uint32_t i = 0; i < count; ++i) {
        // The item's number is read only to get past it.
        ReadNumber(in);
        chunks += walkRecord(in, *shape.ItemShape);
    }
    return chunks;
}

uint64_t WalkTopLevel(TCatalogReader& in, const std::function<const TWalkShape*(uint32_t)>& shapeOf)
{
    uint64_t chunks = 0;
    while (!in.AtEnd()) {
        const uint32_t id = ReadNumber(in);
        const uint32_t length = ReadNumber(in);
        TCatalogReader payload = in.Sub(length);
        ++chunks;
        if (const TWalkShape* shape = shapeOf(id)) {
            chunks += WalkObject(payload, *shape);
        }
    }
    return chunks;
}
