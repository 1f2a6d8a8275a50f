# What the three ARM cross-builds share. Each family's toolchain file sets
# TALVOR_ARM_TRIPLET and CMAKE_SYSTEM_PROCESSOR, then includes this.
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

# tools/arm-setup passes the folder holding the target's SDL -dev files
# (they cannot be installed beside the native ones).
set(TALVOR_ARM_DEV "" CACHE PATH "The target's SDL -dev files")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/${TALVOR_ARM_TRIPLET}/pkgconfig")
endif()
