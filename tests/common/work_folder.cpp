/*
 * Switches the process into a new temporary folder and back, with WorkFolder carrying both paths
 * from enter to leave.
 */
#include "work_folder.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

bool work_folder_enter(WorkFolder &w, const char *prefix)
{
    char here[4096];
    if (!getcwd(here, sizeof here))
        return false;
    w.previous = here;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / prefix).string() + "-XXXXXX";
    if (error)
        return false;
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        return false;
    w.folder = pattern;
    return chdir(w.folder.c_str()) == 0;
}

bool work_folder_leave(WorkFolder &w)
{
    if (chdir(w.previous.c_str()) != 0)
        return false;
    std::error_code error;
    // The loop body runs before the iterator descends, so a subfolder gains owner rights before it
    // is opened.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(w.folder, error))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::permissions(w.folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    // This call sets error afresh, so the removal alone decides the result.
    std::filesystem::remove_all(w.folder, error);
    return !error;
}
