# One library per line of cmake/layers.txt, linking exactly the edges given there.
# Sources are picked up by glob, so adding a file never means editing a CMake list;
# a library's folder leaves out the folders of libraries nested in it
# (storage/save inside storage, progression/records inside progression).
set(GAME_LIBRARIES "" CACHE INTERNAL "")
# Libraries whose code a release build (RUNNER_RELEASE_BUILD) does not hold.
set(GAME_DEVELOPER_ONLY_LIBRARIES devtools)

function(game_target_name out name)
    string(REPLACE "/" "_" target "${name}")
    set(${out} "${target}" PARENT_SCOPE)
endfunction()

# Files of `root`/`name` matching `patterns`, minus those of nested libraries.
function(game_folder_files out root name all_names)
    set(globs "")
    foreach(pattern IN ITEMS ${ARGN})
        list(APPEND globs "${root}/${name}/${pattern}")
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
    foreach(other IN LISTS all_names)
        string(FIND "${other}" "${name}/" prefix)
        if(prefix EQUAL 0)
            list(FILTER files EXCLUDE REGEX "^${root}/${other}/")
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Reads the layer table and makes the libraries whose folders hold code. A library
# that has no code yet passes its own edges on to the libraries that use it.
function(game_layers)
    file(STRINGS "${CMAKE_SOURCE_DIR}/cmake/layers.txt" lines)
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        string(FIND "${line}" ":" colon)
        if(colon LESS 1)
            message(FATAL_ERROR "cmake/layers.txt: '${line}' is not 'library: uses...'")
        endif()
        string(SUBSTRING "${line}" 0 ${colon} name)
        string(STRIP "${name}" name)
        math(EXPR rest "${colon} + 1")
        string(SUBSTRING "${line}" ${rest} -1 uses)
        string(STRIP "${uses}" uses)
        string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
        foreach(use IN LISTS uses)
            if(NOT use IN_LIST names)
                message(FATAL_ERROR "cmake/layers.txt: ${name} uses ${use}, which is not on a line above it")
            endif()
        endforeach()
        list(APPEND names "${name}")
        set(uses_${name} ${uses})
    endforeach()

    set(made "")
    foreach(name IN LISTS names)
        set(links "")
        foreach(use IN LISTS uses_${name})
            list(APPEND links ${links_${use}})
        endforeach()
        list(REMOVE_DUPLICATES links)
        game_folder_files(sources "${CMAKE_SOURCE_DIR}" "${name}" "${names}" "*.cpp")
        game_folder_files(headers "${CMAKE_SOURCE_DIR}" "${name}" "${names}" "*.h")
        game_target_name(target "${name}")
        # A build for players leaves out the developer tools' code: only their
        # headers remain, and nothing may call into them (the link would fail).
        if(RUNNER_RELEASE_BUILD AND name IN_LIST GAME_DEVELOPER_ONLY_LIBRARIES)
            set(sources "")
        endif()
        if(sources)
            add_library(${target} STATIC ${sources})
            target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
            target_link_libraries(${target} PUBLIC ${links})
        elseif(headers)
            add_library(${target} INTERFACE)
            target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
            target_link_libraries(${target} INTERFACE ${links})
        endif()
        if(sources OR headers)
            list(APPEND made "${name}")
            set(links_${name} ${target})
        else()
            set(links_${name} ${links})
        endif()
    endforeach()
    set(GAME_LIBRARIES ${made} CACHE INTERNAL "")
    set(GAME_LAYER_NAMES ${names} CACHE INTERNAL "")
endfunction()

# tests/<library>/ becomes one executable per library; test names carry the
# library as prefix so `ctest -R storage` selects them.
function(game_tests_all)
    # What names the folders' paths: the macros, or a test header that uses them.
    set(paths_named "RUNNER_(TESTDATA|RESOURCES|BINARY)_DIR")
    file(GLOB_RECURSE test_headers "${CMAKE_SOURCE_DIR}/tests/*.h")
    foreach(header ${test_headers})
        file(STRINGS "${header}" named REGEX "${paths_named}" LIMIT_COUNT 1)
        if(named)
            get_filename_component(header_name "${header}" NAME)
            string(REPLACE "." "[.]" header_name "${header_name}")
            string(APPEND paths_named "|/${header_name}\"|\"${header_name}\"")
        endif()
    endforeach()
    foreach(name ${GAME_LIBRARIES})
        game_folder_files(sources "${CMAKE_SOURCE_DIR}/tests" "${name}" "${GAME_LAYER_NAMES}" "*.cpp")
        if(NOT sources)
            continue()
        endif()
        game_target_name(target "${name}")
        # Durable writes are tested in the engine (preferences), the storage and the save; elsewhere a flush is a no-op.
        if(NOT name MATCHES "^(storage|storage/save|engine)$")
            list(APPEND sources "${CMAKE_SOURCE_DIR}/tests/support/NoDeviceFlush.cpp")
        endif()
        add_executable(${target}_tests ${sources})
        # Test code is mostly the test framework's macros: at full debug information
        # and -O2 it cost twice the game's own code to compile. Line tables still
        # place a failure; the game's code keeps its full information.
        # The sanitizer builds keep -O2 for them: at -O1 GCC's object-size checks
        # misread the sanitizers' code and refuse it under -Werror.
        if(NOT RUNNER_SANITIZE AND NOT RUNNER_TSAN)
            target_compile_options(${target}_tests PRIVATE -O1 -g1)
        endif()
        target_include_directories(${target}_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest_main GTest::gmock)
        # The folders' paths only on the files that name them: on every command line
        # they would make each clone compile all the tests anew, even with ccache.
        foreach(src ${sources})
            file(STRINGS "${src}" named REGEX "${paths_named}" LIMIT_COUNT 1)
            if(named)
                set_source_files_properties("${src}" PROPERTIES COMPILE_DEFINITIONS
                    "RUNNER_TESTDATA_DIR=\"${RUNNER_TESTDATA_DIR}\";RUNNER_RESOURCES_DIR=\"${RUNNER_RESOURCES_DIR}\";RUNNER_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
            endif()
        endforeach()
        # A sanitizer slows a whole launched game several times over, more on a CI
        # machine with fewer cores than tests running: the app's scripted sessions
        # under ThreadSanitizer passed 300 s there.
        set(limit "")
        if(RUNNER_SANITIZE OR RUNNER_TSAN)
            set(limit PROPERTIES TIMEOUT 1200)
        endif()
        gtest_discover_tests(${target}_tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60 ${limit})
    endforeach()
endfunction()

function(game_all_targets out)
    set(libs "")
    foreach(name ${GAME_LIBRARIES})
        game_target_name(target "${name}")
        list(APPEND libs ${target})
    endforeach()
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

# bench/*.cpp: one Google Benchmark executable per file, built but not run by CI.
function(game_benchmarks)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
    game_all_targets(libs)
    foreach(src ${sources})
        get_filename_component(stem "${src}" NAME_WE)
        add_executable(bench_${stem} "${src}")
        target_compile_options(bench_${stem} PRIVATE -g1)
        target_link_libraries(bench_${stem} PRIVATE ${libs} benchmark::benchmark PkgConfig::LIBBSON)
        target_include_directories(bench_${stem} PRIVATE "${RAPIDJSON_INCLUDE_DIR}")
        target_compile_definitions(bench_${stem} PRIVATE RUNNER_RESOURCES_DIR="${RUNNER_RESOURCES_DIR}")
        # A benchmark that counts allocations counts them as the headless game does;
        # the others keep the plain allocator, so that both sides of a comparison pay alike.
        file(STRINGS "${src}" counts REGEX "#include \"(AllocationCounter|FrameAllocations)\\.h\"" LIMIT_COUNT 1)
        if(counts)
            target_sources(bench_${stem} PRIVATE "${CMAKE_SOURCE_DIR}/app/HeapCount.cpp")
        endif()
    endforeach()
endfunction()

# fuzz/<Name>Fuzz.cpp: libFuzzer targets, only in a clang build with RUNNER_FUZZ=ON
# (scripts/fuzz.sh makes one). Each links the libraries it fuzzes: a first line
# "// fuzz-links: lib ..." names them, else the save and what lies below it.
function(game_fuzzers)
    if(NOT RUNNER_FUZZ)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")
    foreach(src ${sources})
        get_filename_component(stem "${src}" NAME_WE)
        add_executable(fuzz_${stem} "${src}")
        file(STRINGS "${src}" declared LIMIT_COUNT 1 REGEX "^// fuzz-links: ")
        set(links storage_save)
        if(declared)
            string(REPLACE "// fuzz-links: " "" declared "${declared}")
            string(REPLACE " " ";" links "${declared}")
        endif()
        target_link_libraries(fuzz_${stem} PRIVATE ${links})
        target_compile_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
endfunction()
