# Shared build helpers. Every source folder's CMakeLists.txt uses these, so a new
# file in a folder needs no build change: the folders are globbed.

add_library(norvale_options INTERFACE)
target_compile_options(norvale_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(norvale_options INTERFACE ${PROJECT_SOURCE_DIR})

if(NORVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NORVALE_FUZZ)
  # Libraries get coverage instrumentation; the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(NORVALE_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/norvale_empty.cpp)
file(WRITE ${NORVALE_EMPTY_SOURCE} "// keeps libraries whose folders are still empty buildable\n")

macro(norvale_find_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
  pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  find_package(FLTK REQUIRED)
  find_package(GTest)
  find_package(benchmark)
endmacro()

# Globs the .cpp files of the given folders (not their subfolders) into a static library.
#   norvale_library(NAME DIRS runtime/catalog DEPS norvale_platform [SOURCES extra.cpp] [EXCLUDE file.cpp])
function(norvale_library name)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;DEPS;EXCLUDE" ${ARGN})
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(x ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/${x})
  endforeach()
  add_library(${name} STATIC ${srcs} ${NORVALE_EMPTY_SOURCE})
  target_link_libraries(${name} PUBLIC norvale_options ${A_DEPS})
endfunction()

# One GoogleTest executable per test folder; each TEST becomes a CTest test. Every suite links
# the shared helpers of tests/support.
#   norvale_test(NAME DIRS tests/catalog DEPS norvale_catalog [SOURCES ...])
function(norvale_test name)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;DEPS" ${ARGN})
  set(srcs ${A_SOURCES})
  foreach(d ${A_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE norvale_options norvale_test_support ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    NORVALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" NORVALE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# One Google Benchmark program.
function(norvale_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE norvale_options ${A_DEPS} benchmark::benchmark)
endfunction()

# One libFuzzer target.
function(norvale_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE norvale_options ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
