# Removes what the last install put in place, as its manifest lists it (under
# DESTDIR when that is set, as for the install), and then the game's own
# folders (those named talvor that held installed files) once no file is left
# in them.
# Usage: [DESTDIR=...] cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build folder")
endif()

file(STRINGS "${MANIFEST}" installed)
set(game_dirs "")
foreach(path IN LISTS installed)
    set(path "$ENV{DESTDIR}${path}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        file(REMOVE "${path}")
        message(STATUS "Removed: ${path}")
    endif()
    if(path MATCHES "^(.*/talvor)/")
        list(APPEND game_dirs "${CMAKE_MATCH_1}")
    endif()
endforeach()

list(REMOVE_DUPLICATES game_dirs)
foreach(dir IN LISTS game_dirs)
    if(IS_DIRECTORY "${dir}")
        file(GLOB_RECURSE left LIST_DIRECTORIES false "${dir}/*")
        if(left)
            message(STATUS "Kept, files left in it: ${dir}")
        else()
            file(REMOVE_RECURSE "${dir}")
            message(STATUS "Removed: ${dir}")
        endif()
    endif()
endforeach()
