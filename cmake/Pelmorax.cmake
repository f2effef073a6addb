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

# One test executable per *_test.cpp file under the calling folder (recursively), linked with
# the given libraries and the test support library, each test discovered by CTest.
function(pelmorax_tests_in_folder)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(test_source IN LISTS tests)
    get_filename_component(stem ${test_source} NAME_WE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${rel}")
    set(target "test_${prefix}_${stem}")
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${ARG_LINK} pelmorax_test_support GTest::gtest_main GTest::gmock)
    # Where fixtures live (sources) and where built libraries land (bin/).
    target_compile_definitions(${target} PRIVATE PELMORAX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 PELMORAX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # OpenGL needs a real X display (the suite runs under xvfb-run); everything else draws offscreen.
    if(stem MATCHES "_gl_test$")
      set(platform xcb)
    else()
      set(platform offscreen)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300
                 ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
  endforeach()
endfunction()
