/*
 * Writes a minimal game folder: an ini file with fixed text, then a default-constructed database
 * and map tree, each saved under its own class's file name.
 */
#include "runtime/app/testgame/TestGame.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MapTree.h"

#include <filesystem>
#include <fstream>

void WriteTestGame(const std::string& folder)
{
    // Folders that exist already are accepted, so a second run overwrites the files.
    std::filesystem::create_directories(folder);
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::ofstream(base + "NORVALE_RT.ini", std::ios::binary)
        << "[NORVALE_RT]\r\nFullPackageFlag=1\r\nGameTitle=Norvale test game\r\n";
    TLcfDataBase database;
    database.SaveToFile(base + TLcfDataBase::kFileName);
    TLcfMapTree tree;
    tree.SaveToFile(base + TLcfMapTree::kFileName);
}
