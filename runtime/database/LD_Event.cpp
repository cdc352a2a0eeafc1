/*
 * Reads, saves and resets a map event, making sure that an event whose record has no page list
 * still gets page 1.
 */
#include "runtime/database/LD_Event.h"

TLcfEventItem::TLcfEventItem(int32_t number) : TCatalogItem(number)
{
    Pages.Item(1);
}

void TLcfEventItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.OptString(Name).Named("name");
        break;
    case 2:
        d.Int(X, 0).Named("x");
        break;
    case 3:
        d.Int(Y, 0).Named("y");
        break;
    case 5:
        d.Object(Pages).Named("pages");
        m_pagesRead = m_pagesRead || forReading;
        break;
    default:
        break;
    }
}

void TLcfEventItem::Clear()
{
    TCatalogItem::Clear();
    X = 0;
    Y = 0;
    Pages.Clear();
    m_pagesRead = false;
    // While loading, the choice is left to Loaded, which adds page 1 only if chunk 5 never came.
    if (!Loading()) {
        Pages.Item(1);
    }
}

void TLcfEventItem::Loaded()
{
    if (!m_pagesRead) {
        Pages.Item(1);
    }
}
