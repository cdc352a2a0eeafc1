/*
 * Builds filled-in route commands and script lines by value, so that a test can write its data as
 * one expression. The route builders go through routeCommand, so a field that a builder does not
 * set keeps the default that TLcfMoveRouteItem gives it.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/database/LD_EventScript.h"
#include "runtime/database/LD_MoveRouteItem.h"

// Short ways to write move commands and script lines in fixtures.

inline TLcfMoveRouteItem routeCommand(int32_t code)
{
    TLcfMoveRouteItem item;
    item.Code = code;
    return item;
}

inline TLcfMoveRouteItem switchCommand(int32_t code, int32_t number)
{
    TLcfMoveRouteItem item = routeCommand(code);
    item.Switch = number;
    return item;
}

inline TLcfMoveRouteItem graphicCommand(std::string name, int32_t index)
{
    TLcfMoveRouteItem item = routeCommand(TLcfMoveRouteItem::kChangeGraphic);
    item.CharSetName = std::move(name);
    item.CharSetIndex = index;
    return item;
}

inline TLcfMoveRouteItem soundCommand(std::string name, int32_t volume, int32_t tempo, int32_t balance)
{
    TLcfMoveRouteItem item = routeCommand(TLcfMoveRouteItem::kPlaySound);
    item.SoundName = std::move(name);
    item.Volume = volume;
    item.Tempo = tempo;
    item.Balance = balance;
    return item;
}

// scriptLine(10110) gives a line with empty text, no parameters and indent 0. The indent comes
// last, so passing one means spelling out text and parameters too.
inline TLcfEventScriptLine scriptLine(int32_t code, std::string text = {},
                                      std::initializer_list<int32_t> parameters = {}, int32_t indent = 0)
{
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Text = std::move(text);
    line.Parameters = parameters;
    return line;
}
