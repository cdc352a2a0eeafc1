#pragma once

class TLcfDataBase;

namespace demo {

// Fills a fresh database with the demo game: the party and what it fights with, the monsters
// and their troops (with battle events), terrain, conditions, animations, the chipset's tile
// table, the vocabulary, the system settings, switch and variable names and the common events.
void fillDatabase(TLcfDataBase& db);

// The parts, one per file.
void fillBattleTables(TLcfDataBase& db);
void fillWorldTables(TLcfDataBase& db);

} // namespace demo
