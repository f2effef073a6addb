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
    # The Qt and standard headers that nearly every batch includes are parsed once for all the
    # libraries (see pelmorax_library_pch), by Clang. GCC's precompiled header is a file of
    # about 160 MB that every batch maps and reads: a cold release build with GCC took
    # longer with it (136 against 114 s on six cores, twice the system time) and is built without.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      pelmorax_library_pch()
      target_precompile_headers(${name} REUSE_FROM pelmorax_library_pch)
    endif()
  else()
    # A folder whose code has not arrived yet still offers its target to the others.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# The precompiled header shared by the subsystem libraries' unity batches: the Qt and standard
# headers that most of their files include, which otherwise took about half of each batch's
# compile time, parsed again in every batch. It is built once, by this object library, with the
# options that every library shares; it sees Qt's headers but defines none of Qt's QT_*_LIB
# macros, so that a library linking fewer or more Qt modules can reuse it (Clang refuses a
# precompiled header only when a macro it was built with is missing or defined otherwise). It
# could hide a missing include of those headers inside a batch, as the batches themselves can;
# the check that compiles every file alone (pelmorax_check_without_unity) uses it too, and finds
# the project's headers that a file forgot.
function(pelmorax_library_pch)
  if(TARGET pelmorax_library_pch)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/pelmorax_library_pch.cpp)
  file(CONFIGURE OUTPUT ${source}
       CONTENT "// Builds the precompiled header that the subsystem libraries share.\n")
  add_library(pelmorax_library_pch OBJECT ${source})
  target_include_directories(pelmorax_library_pch PRIVATE
                             $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  # (every library compiles with -pthread, which GStreamer's flags bring to the platform library
  # and through it to the others: the header must be built with it too)
  target_compile_options(pelmorax_library_pch PRIVATE -pthread)
  # Outside the Debug configuration every library that links Qt gets QT_NO_DEBUG from Qt, which
  # Qt's own headers test: GCC refuses a header built without it (-Winvalid-pch, once a batch).
  target_compile_definitions(pelmorax_library_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_precompile_headers(pelmorax_library_pch PRIVATE
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtGui/QImage> <QtGui/QMouseEvent>
    <QtGui/QPainter> <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QWidget>)
  set_target_properties(pelmorax_library_pch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  pelmorax_pch_checksum(pelmorax_library_pch)
endfunction()

# With ccache, the target's precompiled header is compiled through a script that writes its
# checksum beside it (cmake/compile_pch_with_checksum.sh), which ccache hashes in place of the
# header's bytes for the files that use it: a new clone's files then find what an earlier clone
# compiled.
function(pelmorax_pch_checksum target)
  if(pelmorax_launcher)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "bash;${PROJECT_SOURCE_DIR}/cmake/compile_pch_with_checksum.sh;${PROJECT_SOURCE_DIR};${CMAKE_CXX_COMPILER};${pelmorax_launcher}")
  endif()
endfunction()

# The sources that CMake compiles on their own although the library is built in unity batches:
# a file that begins a batch (CMake fills each batch with UNITY_BUILD_BATCH_SIZE files, default
# 8, in the order of the library's sources), and a file kept out of the batches
# (SKIP_UNITY_BUILD_INCLUSION, or compile options or definitions of its own). Such a file is
# compiled as it would be alone, after the precompiled header only: the check without unity
# leaves it to the build. `heads` gets the files that begin a batch (the test
# pelmorax_unity_batch_heads compares them with the batches CMake wrote), `alone` the others.
function(pelmorax_sources_compiled_alone library heads alone)
  get_target_property(sources ${library} SOURCES)
  get_target_property(dir ${library} SOURCE_DIR)
  get_target_property(size ${library} UNITY_BUILD_BATCH_SIZE)
  if(NOT size AND NOT size STREQUAL "0")
    set(size 8)
  endif()
  set(found_heads)
  set(found_alone)
  set(position 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    set(own FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} TARGET_DIRECTORY ${library} ${property})
      if(value)
        set(own TRUE)
      endif()
    endforeach()
    if(own)
      list(APPEND found_alone ${source})
      continue()
    endif()
    if(size EQUAL 0)
      if(position EQUAL 0)
        list(APPEND found_heads ${source})
      endif()
    else()
      math(EXPR place "${position} % ${size}")
      if(place EQUAL 0)
        list(APPEND found_heads ${source})
      endif()
    endif()
    math(EXPR position "${position} + 1")
  endforeach()
  set(${heads} ${found_heads} PARENT_SCOPE)
  set(${alone} ${found_alone} PARENT_SCOPE)
endfunction()

# A check that compiles each source of a library on its own, outside the library's unity
# batches, for syntax only: a file that compiles only thanks to what another file of its batch
# included before it (a missing include, a C type that a header declares inside a namespace
# while the C library's headers declare it globally) fails it. The file is compiled with the
# library's own include directories, definitions and options. The files that the build itself
# compiles as they would be alone (pelmorax_sources_compiled_alone: the first file of each batch,
# the files kept out of the batches) are left out: that is about a sixth of the files. A target
# that is not a unity library (a benchmark executable) has all its files checked. The check's
# target is not part of the default build; pelmorax_check_libraries_without_unity gathers every
# library's check into one test.
function(pelmorax_check_without_unity library)
  get_target_property(sources ${library} SOURCES)
  get_target_property(dir ${library} SOURCE_DIR)
  get_target_property(type ${library} TYPE)
  get_target_property(unity ${library} UNITY_BUILD)
  set(heads)
  set(alone)
  if(unity AND NOT type STREQUAL "EXECUTABLE")
    pelmorax_sources_compiled_alone(${library} heads alone)
    foreach(head IN LISTS heads)
      set_property(GLOBAL APPEND PROPERTY PELMORAX_UNITY_BATCH_HEADS "${library}|${head}")
    endforeach()
  endif()
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      # (generated files, such as compiled resources, are left out)
      if(NOT source MATCHES "^${PROJECT_BINARY_DIR}/" AND NOT source IN_LIST heads AND NOT source IN_LIST alone)
        list(APPEND files ${source})
      endif()
      # (a file that several executables share, such as the benchmarks' main, is checked once)
      if(type STREQUAL "EXECUTABLE")
        get_property(shared GLOBAL PROPERTY PELMORAX_EXECUTABLE_FILES_CHECKED)
        if(source IN_LIST shared)
          list(REMOVE_ITEM files ${source})
        endif()
        set_property(GLOBAL APPEND PROPERTY PELMORAX_EXECUTABLE_FILES_CHECKED ${source})
      endif()
    endif()
  endforeach()
  if(NOT files)
    return()
  endif()
  set(check ${library}_without_unity)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${files})
  # The library's own sources: what it links privately too, and what it sets for itself.
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${check} PRIVATE $<TARGET_PROPERTY:${library},LINK_LIBRARIES>)
  else()
    target_link_libraries(${check} PRIVATE ${library} $<TARGET_PROPERTY:${library},LINK_LIBRARIES>)
  endif()
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_OPTIONS> -fsyntax-only)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  # The Qt and standard headers come precompiled where the library's own batches take them so:
  # parsing them was most of each file's time. A project header that a file forgot is still
  # found missing, since the precompiled header holds none.
  # An executable's files are compiled with the libraries' options, and take their header too.
  get_target_property(pch ${library} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT pch AND type STREQUAL "EXECUTABLE" AND TARGET pelmorax_library_pch)
    set(pch pelmorax_library_pch)
  endif()
  if(pch)
    target_precompile_headers(${check} REUSE_FROM ${pch})
  endif()
  set_property(GLOBAL APPEND PROPERTY PELMORAX_CHECKS_WITHOUT_UNITY ${check})
endfunction()

# Every library target below `directory` (folders in EXCLUDE left out) that is built in unity
# batches.
function(pelmorax_unity_libraries directory out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(found)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$" AND unity AND NOT target MATCHES "_without_unity$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${subdirectory})
    string(REGEX REPLACE "/.*" "" top "${rel}")
    if(top IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    pelmorax_unity_libraries(${subdirectory} below EXCLUDE ${ARG_EXCLUDE})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test that compiles every source of the given libraries on its own (see
# pelmorax_check_without_unity), so that a missing include is caught when it is written. Without
# ccache it compiles every library file again, for syntax only; with a warm ccache it takes
# seconds. It uses a quarter of the machine's cores, one to four, and starts first, so that the
# other tests run beside it rather than after it.
function(pelmorax_check_libraries_without_unity)
  foreach(library IN LISTS ARGN)
    pelmorax_check_without_unity(${library})
  endforeach()
  get_property(checks GLOBAL PROPERTY PELMORAX_CHECKS_WITHOUT_UNITY)
  add_custom_target(pelmorax_without_unity DEPENDS ${checks})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  math(EXPR jobs "${cores} / 4")
  if(jobs LESS 1)
    set(jobs 1)
  elseif(jobs GREATER 4)
    set(jobs 4)
  endif()
  add_test(NAME pelmorax_without_unity
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target pelmorax_without_unity
                   --parallel ${jobs})
  # (two CTest slots a core: see pelmorax_tests_in_folder)
  math(EXPR slots "${jobs} * 2")
  set_tests_properties(pelmorax_without_unity PROPERTIES PROCESSORS ${slots} TIMEOUT 3600 COST 1000)
  # The files that the check leaves to the build are the ones CMake's batches begin with.
  get_property(heads GLOBAL PROPERTY PELMORAX_UNITY_BATCH_HEADS)
  set(list ${PROJECT_BINARY_DIR}/unity_batch_heads.txt)
  string(REPLACE ";" "\n" text "${heads}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n")
  add_test(NAME pelmorax_unity_batch_heads
           COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DBINARY_DIR=${PROJECT_BINARY_DIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/unity_batch_heads_check.cmake)
endfunction()

# The precompiled header shared by every test executable: GoogleTest, and the standard and Qt
# headers that the test files and the code they test include most, parsed once for all the
# executables instead of once in each (test_shell took 61 instead of 65 CPU seconds). It is built
# once, by this object library, with the options that the test executables share (the test code's
# own optimisation level, the sanitizers, Qt's and GoogleTest's definitions); each executable
# reuses it (REUSE_FROM) instead of building its own copy. Definitions that only some executables
# add (PELMORAX_PROJECT_VERSION, ...) do not matter to it: GCC refuses a header only when a macro
# that the header itself uses differs (and says so with -Winvalid-pch), Clang only when a macro
# that the header was built with is defined otherwise.
function(pelmorax_test_pch)
  if(TARGET pelmorax_test_pch)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/tests/pelmorax_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source}
       CONTENT "// Builds the precompiled header that the test executables share.\n")
  add_library(pelmorax_test_pch OBJECT ${source})
  target_link_libraries(pelmorax_test_pch PRIVATE pelmorax_test_support GTest::gtest)
  target_compile_options(pelmorax_test_pch PRIVATE $<$<CONFIG:Debug>:-O0>)
  target_precompile_headers(pelmorax_test_pch PRIVATE
    <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set>
    <string> <vector> <QtCore/QByteArray> <QtCore/QDir> <QtCore/QElapsedTimer> <QtCore/QFile>
    <QtCore/QFileInfo> <QtCore/QObject> <QtCore/QProcess> <QtCore/QRegularExpression> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QThread> <QtCore/QTimer> <QtGui/QImage>
    <QtGui/QMouseEvent> <QtGui/QPainter> <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QWidget>)
  set_target_properties(pelmorax_test_pch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  pelmorax_pch_checksum(pelmorax_test_pch)
endfunction()

# The tests of the calling folder (recursively): one executable per folder that holds
# *_test.cpp files, and a second one for its *_gl_test.cpp files (OpenGL needs a real X display,
# the suite runs under xvfb-run; everything else draws offscreen). Each executable is linked with
# the given libraries and the test support library, and waits for the DEPENDS targets (libraries
# that the tests load at run time, child programs). Sub-folders listed in EXCLUDE build tests of
# their own (with their own libraries). CTest runs each executable as one or more
# shards (GoogleTest's own sharding), so a test process starts once for many test cases; a
# failed shard's whole output is shown, so the case that failed or crashed is named in it. Adding a test file or a test case
# needs no CMake edit. COST is about how many seconds one shard takes on one core (see below).
# SHARDS gives executables a number of shards of their own, as group=count (the executable's name
# without "test_"): fewer for a folder of light tests, where each shard repays the process's start
# under the sanitizers and the leak check at its exit (about half a second of CPU), which costs
# more than its tests; more for a folder of long program sessions (with a COST of its own).
# CASE_COSTS names a file of the folder listing how long each case took ("Suite.Case <TAB>
# seconds", written by scripts/test-times.py): the shards then deal the cases by their costs
# (tests/support/shard_dealing.h), so that they take about as long as each other.
function(pelmorax_tests_in_folder)
  cmake_parse_arguments(ARG "OPTIMISED;WAITING" "COST;TIMEOUT;CASE_COSTS" "LINK;DEPENDS;DEFINITIONS;EXCLUDE;SHARDS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER tests EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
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
  foreach(entry IN LISTS ARG_SHARDS)
    string(REGEX REPLACE "=.*" "" named "${entry}")
    if(NOT entry MATCHES "^[a-z0-9_]+=([1-9]|1[0-6])$" OR NOT named IN_LIST groups)
      message(FATAL_ERROR "SHARDS ${entry}: no test executable test_${named} in this folder, or not 1 to 16 shards")
    endif()
  endforeach()
  foreach(group IN LISTS groups)
    set(target test_${group})
    add_executable(${target} ${group_sources_${group}})
    target_link_libraries(${target} PRIVATE ${ARG_LINK} pelmorax_test_support pelmorax_test_main GTest::gmock)
    # (Where fixtures live and where built libraries land come from tests/support/build_folders.h,
    # not from definitions: a test object holds no path of the clone, and a cache shares it.)
    if(ARG_DEFINITIONS)
      target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
    endif()
    # A test executable's files are compiled as one file: most of a test file's compile time goes
    # to instantiating GoogleTest's, Qt's and the code under test's templates and inline
    # functions, which one file does once for all (under the sanitizers, on a loaded machine: 16 files
    # of scope/window took 36 s of CPU as one file against 65 s as two files of eight; all 31 took
    # 56 s as one file against 88 s as two halves, and 0.9 GB of memory). Their file-local helpers, constants and case structs need distinct names
    # within the folder.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    # Test code itself needs no optimisation: -O0 cuts its compile time under the sanitizers by about a third
    # (the code under test keeps its own level). A folder whose tests spend their time in their
    # own code (the program sessions read hundreds of screenshots pixel by pixel) keeps the
    # code's level: OPTIMISED.
    if(NOT ARG_OPTIMISED)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
    endif()
    # One precompiled header for every test executable, built once (see pelmorax_test_pch); it
    # is built at -O0, which Clang will not mix with an optimised file.
    pelmorax_test_pch()
    if(NOT ARG_OPTIMISED)
      target_precompile_headers(${target} REUSE_FROM pelmorax_test_pch)
    endif()
    # No test file declares a QObject class today, so moc's combined file is empty: it skips the
    # precompiled header (loading it would cost more than the file), and moc need not wait for
    # the libraries under test to be built.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set_target_properties(${target} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    if(ARG_DEPENDS)
      add_dependencies(${target} ${ARG_DEPENDS})
    endif()
    if(group MATCHES "_gl$")
      set(platform xcb)
      # (the executable chooses X itself as well, for a run by hand, whichever of its tests
      # makes the Qt application first)
      target_link_libraries(${target} PRIVATE pelmorax_test_under_x)
    else()
      set(platform offscreen)
    endif()
    # About one shard per three test files, so that the machine's cores share a big folder; a
    # light executable, as few as its folder says (SHARDS).
    list(LENGTH group_sources_${group} files)
    math(EXPR shards "(${files} + 2) / 3")
    if(shards GREATER 8)
      set(shards 8)
    endif()
    set(light FALSE)
    foreach(entry IN LISTS ARG_SHARDS)
      if(entry MATCHES "^${group}=([0-9]+)$")
        set(shards ${CMAKE_MATCH_1})
        set(light TRUE)
      endif()
    endforeach()
    math(EXPR last "${shards} - 1")
    # CTest starts the costliest shards first. On a fresh clone it knows no times of its own
    # (Testing/Temporary/CTestCostData.txt), and without a cost it would start the shards in
    # the order of the folders, the long program sessions last, so that they alone would run
    # at the end while other cores wait. Without a folder's own figure: about 4 s a test file
    # (8 s under X, where the shards run one at a time and make a chain of their own).
    if(ARG_COST)
      set(cost ${ARG_COST})
    elseif(light)
      # (a light executable's shard takes a few seconds whatever its number of files)
      set(cost 4)
    else()
      math(EXPR cost "(${files} + ${shards} - 1) / ${shards} * 4")
      if(group MATCHES "_gl$")
        math(EXPR cost "${cost} * 2")
      endif()
    endif()
    # A shard that has not ended within its time is taken as hung. Program sessions wait on a
    # real program, which a loaded machine slows most: their folder gives a longer time.
    if(ARG_TIMEOUT)
      set(timeout ${ARG_TIMEOUT})
    else()
      set(timeout 600)
    endif()
    # CTest counts two slots a core (scripts/run-tests.sh runs it with -j twice the cores): a
    # shard that computes takes both slots of a core; a shard of program sessions (WAITING),
    # which spends about 40 % of its time waiting on the program, the timer of its requests and
    # the input events, takes one, so that two sessions share a core.
    if(ARG_WAITING)
      set(slots 1)
    else()
      set(slots 2)
    endif()
    foreach(index RANGE ${last})
      if(shards EQUAL 1)
        set(name ${group})
      else()
        math(EXPR number "${index} + 1")
        set(name "${group}[${number}/${shards}]")
      endif()
      add_test(NAME ${name} COMMAND ${target})
      # Each shard runs its tests in a new order every time (GoogleTest prints the seed: run the
      # executable with --gtest_shuffle --gtest_random_seed=N to repeat it), so that a test that
      # holds only after the tests before it fails where it is written. PELMORAX_TEST_ENTRY names
      # the entry in the run's summary of times (tests/support/test_times.h).
      set_tests_properties(${name} PROPERTIES
        TIMEOUT ${timeout}
        COST ${cost}
        PROCESSORS ${slots}
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};GTEST_SHUFFLE=1;PELMORAX_TEST_ENTRY=${name}")
      if(ARG_CASE_COSTS)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "PELMORAX_TEST_COSTS=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CASE_COSTS}")
      endif()
      if(platform STREQUAL "xcb")
        # The tests under X share one display: one at a time, so that no window of one covers
        # what another reads back from the screen.
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display)
      endif()
    endforeach()
  endforeach()
endfunction()

# Targets written in C alone (test fixtures, probes) have nothing for moc: without this, each gets
# an automatic moc step and an empty C++ file to compile. Called once, at the end of the top
# CMakeLists.txt, over every folder.
function(pelmorax_no_moc_for_c_targets directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "\\.[ch]$")
    if(NOT sources)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    pelmorax_no_moc_for_c_targets(${subdirectory})
  endforeach()
endfunction()

# The project's libraries that `target` links, directly or through other libraries (imported
# and external libraries left out).
function(pelmorax_linked_libraries target out)
  set(found)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    foreach(library IN LISTS links)
      if(TARGET ${library} AND library MATCHES "^pelmorax_" AND NOT library IN_LIST found)
        list(APPEND found ${library})
        list(APPEND pending ${library})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A test that the libraries of `folder` (LIBRARIES) stay below the folders ABOVE and their
# libraries (ABOVE_LIBRARIES): no file of the folder includes one of theirs, and none of the
# folder's libraries links one of theirs, directly or through another library.
function(pelmorax_check_layering folder)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;ABOVE;ABOVE_LIBRARIES" ${ARGN})
  set(linked)
  foreach(library IN LISTS ARG_LIBRARIES)
    pelmorax_linked_libraries(${library} links)
    list(APPEND linked ${links})
  endforeach()
  list(REMOVE_DUPLICATES linked)
  string(REPLACE ";" "|" linked "${linked}")
  string(REPLACE ";" "|" above "${ARG_ABOVE}")
  string(REPLACE ";" "|" above_libraries "${ARG_ABOVE_LIBRARIES}")
  string(REPLACE "/" "_" name "${folder}")
  add_test(NAME pelmorax_layering_${name}
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} "-DFORBIDDEN=${above}"
                   "-DLINKED=${linked}" "-DFORBIDDEN_LIBRARIES=${above_libraries}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/layering_check.cmake)
endfunction()
