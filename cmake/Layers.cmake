# Batches a target's sources when RPG_UNITY_BUILD is on (see the top CMakeLists.txt).
function(rpg_unity target)
    if(RPG_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RPG_UNITY_BATCH})
        # A file's own anonymous types read as a header's once it is included into a batch.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

# A precompiled header (cmake/<header>) for a target when RPG_PRECOMPILED_HEADERS says so (see the
# top CMakeLists.txt): the standard library and JSON are parsed once per target instead of per batch.
function(rpg_precompile target header)
    if(RPG_PRECOMPILE)
        target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/${header}")
    endif()
endfunction()

# Links a layer whole: component types register themselves from static initialisers that nothing
# else references, and a plain static link would drop them.
function(rpg_link_layer target scope layer)
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
    else()
        target_link_libraries(${target} ${scope} ${layer})
    endif()
endfunction()

# A layer is one library (static, or shared with RPG_SHARED_LAYERS) made of every source under its folder, so adding a file needs no
# CMake edit. Extra build steps of a layer (generated code) live in <layer>/*.cmake beside it.
#   rpg_add_layer(name [LAYERS lower layers...] [DEPENDS external libraries...])
function(rpg_add_layer name)
    cmake_parse_arguments(ARG "" "" "LAYERS;DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        set(scope PUBLIC)
        if(RPG_SHARED_LAYERS)
            add_library(${name} SHARED ${sources})
        else()
            add_library(${name} STATIC ${sources})
        endif()
    else()
        set(scope INTERFACE)
        add_library(${name} INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${scope} rpg_options ${ARG_DEPENDS})
    if(sources)
        rpg_unity(${name})
        rpg_precompile(${name} Precompiled.h)
    endif()
    foreach(layer IN LISTS ARG_LAYERS)
        rpg_link_layer(${name} ${scope} ${layer})
    endforeach()
    file(GLOB extras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
    foreach(extra IN LISTS extras)
        include(${extra})
    endforeach()
endfunction()

# RPG_SOURCE_DIR, the checkout a test or bench reads its data from: one small object holds the
# folder, so no other object's compile line names the checkout and the compiler cache shares the
# objects between checkouts.
function(rpg_use_source_dir target)
    if(NOT TARGET rpg_source_dir)
        add_library(rpg_source_dir OBJECT ${PROJECT_SOURCE_DIR}/tests/support/SourceDir.cpp)
        target_include_directories(rpg_source_dir PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_definitions(rpg_source_dir PRIVATE RPG_CHECKOUT_DIR="${PROJECT_SOURCE_DIR}")
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:rpg_source_dir>)
    target_compile_definitions(${target} PRIVATE "RPG_SOURCE_DIR=::Rpg::SourceDir()")
    target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/SourceDir.h")
endfunction()

# One test executable per layer: tests/<folder>/**.cpp.
function(rpg_add_test_suite name folder layer)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    # Every suite prints a test's error stream only when the test fails.
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/QuietPassingTests.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    rpg_link_layer(${name} PRIVATE ${layer})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    rpg_use_source_dir(${name})
    rpg_unity(${name})
    rpg_precompile(${name} PrecompiledTests.h)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "RPG_DATA_DIR=${PROJECT_SOURCE_DIR}/data" LABELS gtest)
endfunction()

# Compiles shared sources that are no layer (RPG_TEST_SUPPORT_SOURCES, RPG_PLAY_SOURCES) into the
# executable itself: as a library of their own, the whole-archive layer they use would be linked
# into the executable twice. They stay out of the executable's batches.
function(rpg_add_shared_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
