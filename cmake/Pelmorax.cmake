# Helpers shared by every folder.
#
# A subsystem folder is one static library made of every .cpp/.h in the folder and its
# sub-folders, except sub-folders that build a target of their own (listed in EXCLUDE).
function(pelmorax_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(has_code FALSE)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      set(has_code TRUE)
    endif()
  endforeach()
  if(has_code)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    # A folder whose code has not arrived yet still offers its target to the others.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# The tests of the calling folder (recursively): one executable per folder that holds
# *_test.cpp files, and a second one for its *_gl_test.cpp files (OpenGL needs a real X display,
# the suite runs under xvfb-run; everything else draws offscreen). Each executable is linked with
# the given libraries and the test support library, and waits for the DEPENDS targets (libraries
# that the tests load at run time, child programs). CTest runs each executable as one or more
# shards (GoogleTest's own sharding), so a test process starts once for many test cases; a
# failed shard's whole output is shown, so the case that failed or crashed is named in it. Adding a test file or a test case
# needs no CMake edit.
function(pelmorax_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "LINK;DEPENDS;DEFINITIONS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(groups)
  foreach(test_source IN LISTS tests)
    get_filename_component(dir ${test_source} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" group "${rel}")
    if(test_source MATCHES "_gl_test\\.cpp$")
      string(APPEND group "_gl")
    endif()
    list(APPEND groups ${group})
    list(APPEND group_sources_${group} ${test_source})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group IN LISTS groups)
    set(target test_${group})
    add_executable(${target} ${group_sources_${group}})
    target_link_libraries(${target} PRIVATE ${ARG_LINK} pelmorax_test_support GTest::gtest_main GTest::gmock)
    # Where fixtures live (sources) and where built libraries land (bin/).
    target_compile_definitions(${target} PRIVATE PELMORAX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 PELMORAX_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                                 ${ARG_DEFINITIONS})
    # Test files keep their helpers in anonymous namespaces of their own: never merged.
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    # Test code itself needs no optimisation: -O0 cuts its compile time under the sanitizers by about a third
    # (the code under test keeps its own level).
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QtCore/QString>)
    if(ARG_DEPENDS)
      add_dependencies(${target} ${ARG_DEPENDS})
    endif()
    if(group MATCHES "_gl$")
      set(platform xcb)
    else()
      set(platform offscreen)
    endif()
    # About one shard per three test files, so that the machine's cores share a big folder.
    list(LENGTH group_sources_${group} files)
    math(EXPR shards "(${files} + 2) / 3")
    if(shards GREATER 8)
      set(shards 8)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      if(shards EQUAL 1)
        set(name ${group})
      else()
        math(EXPR number "${index} + 1")
        set(name "${group}[${number}/${shards}]")
      endif()
      add_test(NAME ${name} COMMAND ${target})
      set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endforeach()
endfunction()
