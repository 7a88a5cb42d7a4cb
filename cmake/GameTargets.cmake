# Helpers that keep the per-folder layout uniform: sources are picked up by glob,
# so adding a file never means editing a CMake list.
set(GAME_LIBRARIES "" CACHE INTERNAL "")

function(game_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${name}/*.cpp")
    string(REPLACE "/" "_" target "${name}")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    endif()
    set(GAME_LIBRARIES ${GAME_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# tests/<folder>/*.cpp becomes one executable per folder; test names carry the
# folder as prefix so `ctest -R storage` selects them.
function(game_tests_all)
    foreach(name ${GAME_LIBRARIES})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp")
        if(NOT sources)
            continue()
        endif()
        string(REPLACE "/" "_" target "${name}")
        add_executable(${target}_tests ${sources})
        target_include_directories(${target}_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest_main GTest::gmock)
        target_compile_definitions(${target}_tests PRIVATE
            RUNNER_TESTDATA_DIR="${RUNNER_SHARED_DIR}/testdata"
            RUNNER_RESOURCES_DIR="${RUNNER_RESOURCES_DIR}"
            RUNNER_BINARY_DIR="${CMAKE_BINARY_DIR}")
        gtest_discover_tests(${target}_tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60)
    endforeach()
endfunction()

# bench/*.cpp: one Google Benchmark executable per file, built but not run by CI.
function(game_benchmarks)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
    set(libs "")
    foreach(name ${GAME_LIBRARIES})
        string(REPLACE "/" "_" target "${name}")
        list(APPEND libs ${target})
    endforeach()
    foreach(src ${sources})
        get_filename_component(stem "${src}" NAME_WE)
        add_executable(bench_${stem} "${src}")
        target_link_libraries(bench_${stem} PRIVATE ${libs} benchmark::benchmark PkgConfig::LIBBSON)
        target_include_directories(bench_${stem} PRIVATE "${RAPIDJSON_INCLUDE_DIR}")
        target_compile_definitions(bench_${stem} PRIVATE RUNNER_RESOURCES_DIR="${RUNNER_RESOURCES_DIR}")
    endforeach()
endfunction()

# fuzz/<Name>Fuzz.cpp: libFuzzer targets, only in a clang build with RUNNER_FUZZ=ON
# (scripts/fuzz.sh makes one).
function(game_fuzzers)
    if(NOT RUNNER_FUZZ)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")
    foreach(src ${sources})
        get_filename_component(stem "${src}" NAME_WE)
        add_executable(fuzz_${stem} "${src}")
        target_link_libraries(fuzz_${stem} PRIVATE storage foundation engine)
        target_compile_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
endfunction()
