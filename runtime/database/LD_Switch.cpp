/*
 * Describes chunk 1 of a numbered record as its name.
 */
#include "runtime/database/LD_Switch.h"

void TLcfNameItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) {
        d.OptString(Name).Named("name");
    }
}
