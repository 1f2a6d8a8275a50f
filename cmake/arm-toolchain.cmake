# The cross-build for one of the handheld's ARM families, its tests run under
# user-mode emulation on a core of that family. TALVOR_ARM_FAMILY names its
# row of tools/arm/families.txt (tools/arm/setup passes it).
set(TALVOR_ARM_FAMILY armv7 CACHE STRING "The ARM family built for (tools/arm/families.txt)")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../tools/arm/families.txt" talvor_arm_row
    REGEX "^${TALVOR_ARM_FAMILY}[ \t]")
string(REGEX REPLACE "[ \t]+" ";" talvor_arm_row "${talvor_arm_row}")
list(LENGTH talvor_arm_row talvor_arm_fields)
if(NOT talvor_arm_fields EQUAL 8)
    message(FATAL_ERROR "no ARM family ${TALVOR_ARM_FAMILY} in tools/arm/families.txt")
endif()
list(GET talvor_arm_row 2 TALVOR_ARM_TRIPLET)
list(GET talvor_arm_row 3 CMAKE_SYSTEM_PROCESSOR)
list(GET talvor_arm_row 4 talvor_arm_cpu)
list(GET talvor_arm_row 6 TALVOR_ARM_FLOOR)
list(GET talvor_arm_row 7 talvor_arm_root)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${TALVOR_ARM_TRIPLET})
set(CMAKE_C_COMPILER ${TALVOR_ARM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TALVOR_ARM_TRIPLET}-g++)

# Extra code generation flags, e.g. "-mfpu=neon" for an ARMv7 with NEON.
set(TALVOR_ARM_FLAGS "" CACHE STRING "Code generation flags for the ARM target")
set(CMAKE_C_FLAGS_INIT "${TALVOR_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TALVOR_ARM_FLAGS}")

# Every program starts through cmake/arm-start.c, which asks the C library
# for nothing newer than the family's base version: gcc takes the crt1.o
# (Scrt1.o for position-independent programs) of a -B folder before its own.
# Built here, linked into every executable by the top CMakeLists.txt.
if(NOT TALVOR_ARM_START_DIR)
    set(TALVOR_ARM_START_DIR "${CMAKE_BINARY_DIR}/arm-start" CACHE INTERNAL "The ARM programs' own start files")
endif()
set(talvor_arm_start_source "${CMAKE_CURRENT_LIST_DIR}/arm-start.c")
if(NOT EXISTS "${TALVOR_ARM_START_DIR}/Scrt1.o" OR "${talvor_arm_start_source}" IS_NEWER_THAN "${TALVOR_ARM_START_DIR}/Scrt1.o")
    file(MAKE_DIRECTORY "${TALVOR_ARM_START_DIR}")
    set(talvor_arm_mode "")
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL arm)
        set(talvor_arm_mode -marm) # _start is ARM code: ARMv5 has no Thumb-2
    endif()
    foreach(object crt1.o Scrt1.o)
        execute_process(COMMAND ${CMAKE_C_COMPILER} -O2 -fPIC -fno-stack-protector ${talvor_arm_mode}
                -Wall -Wextra -Werror -c "${talvor_arm_start_source}" -o "${TALVOR_ARM_START_DIR}/${object}"
            RESULT_VARIABLE talvor_arm_start_result)
        if(NOT talvor_arm_start_result EQUAL 0)
            message(FATAL_ERROR "cannot build the ARM start code ${talvor_arm_start_source}")
        endif()
    endforeach()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_START_DIR)

# Programs run here; libraries, headers and packages come from the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# tools/arm/setup passes the folder holding the target's SDL -dev files
# (they cannot be installed beside the native ones).
set(TALVOR_ARM_DEV "" CACHE PATH "The target's SDL -dev files")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FAMILY TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/${TALVOR_ARM_TRIPLET}/pkgconfig")
endif()

set(talvor_arm_emulator qemu-${CMAKE_SYSTEM_PROCESSOR})
if(NOT talvor_arm_cpu STREQUAL "-")
    list(APPEND talvor_arm_emulator -cpu ${talvor_arm_cpu})
endif()
if(talvor_arm_root STREQUAL sysroot)
    # The -dev folder is a whole root (tools/arm/sysroot): that C library
    # and the SDL stack are not installed on this machine.
    if(TALVOR_ARM_DEV)
        list(APPEND CMAKE_PREFIX_PATH "${TALVOR_ARM_DEV}/usr")
        # The libraries the SDL stack needs in turn are found in the same root.
        foreach(dir ${TALVOR_ARM_DEV}/usr/lib/${TALVOR_ARM_TRIPLET} ${TALVOR_ARM_DEV}/lib/${TALVOR_ARM_TRIPLET}
                ${TALVOR_ARM_DEV}/usr/lib/${TALVOR_ARM_TRIPLET}/pulseaudio)
            string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
            string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
            string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
        endforeach()
        # That root is the emulated machine's: its loader, C library and SDL.
        set(CMAKE_CROSSCOMPILING_EMULATOR ${talvor_arm_emulator} -L ${TALVOR_ARM_DEV})
    endif()
else()
    # The family's libraries live beside the native ones in this root.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${talvor_arm_emulator} -L ${talvor_arm_root})
endif()
