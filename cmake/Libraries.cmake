# How the libraries are made, and what keeps them apart.
#
# Every folder of the program is one library. A library's include path is
# a folder of the build tree that holds one link, named as the library's
# folder is in an #include ("drills/core"), to that folder's sources, and
# nothing else: a translation unit sees the headers of its own library and
# of what it links (CMake hands on the include paths of linked targets),
# and a header of any other library is not found. So a core's test that
# includes a header of the widgets, the views or the app fails to compile.

# keytutor_include_view(target name folder): `target`'s include path shows
# the sources in `folder` (relative to the source root) as `name/`.
function(keytutor_include_view target name folder)
    set(view ${PROJECT_BINARY_DIR}/include/${target})
    get_filename_component(parent ${view}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${name} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${view})
    else()
        target_include_directories(${target} PUBLIC ${view})
    endif()
endfunction()

# keytutor_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...]): the
# library of the current folder, which it shows under its path from the
# source root.
function(keytutor_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    keytutor_include_view(${name} ${folder} ${folder})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} keytutor_warnings)
endfunction()

# keytutor_core_library(name SOURCES ... [LIBS ...] [PRIVATE ...]): the
# folder's library of logic that
# needs no window. It links no Qt, so Qt's include paths are not on its
# compile line nor on that of anything that links only cores: a Qt include in
# a core header fails to compile there. The check at the end of configuring
# keeps anyone from linking Qt (or a library that does) into a core later.
function(keytutor_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE" ${ARGN})
    keytutor_library(${name} SOURCES ${ARG_SOURCES} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE})
    # No moc, no resources: there is nothing of Qt in a core.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    set_property(GLOBAL APPEND PROPERTY KEYTUTOR_CORE_LIBRARIES ${name})
endfunction()

# Fails the configuration if a core library reaches Qt, directly or through
# another target it links.
function(keytutor_check_cores)
    get_property(cores GLOBAL PROPERTY KEYTUTOR_CORE_LIBRARIES)
    foreach(core IN LISTS cores)
        set(pending ${core})
        set(seen "")
        while(pending)
            list(POP_FRONT pending target)
            if(target IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${target})
            # Anywhere in the item, so that Qt inside a generator expression counts
            # too: $<$<CONFIG:Debug>:Qt6::Core>, $<TARGET_OBJECTS:Qt6::Gui>.
            if(target MATCHES "(^|[^A-Za-z0-9_])Qt[0-9]*::" OR target MATCHES "(^|/)libQt")
                message(FATAL_ERROR "core library ${core} links ${target}: cores must stay free of Qt")
            endif()
            if(TARGET ${target})
                get_target_property(libs ${target} LINK_LIBRARIES)
                get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
                foreach(lib IN LISTS libs interface)
                    if(lib AND NOT lib MATCHES "NOTFOUND$")
                        # $<LINK_ONLY:x>: follow the target it names
                        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                        list(APPEND pending ${lib})
                    endif()
                endforeach()
            endif()
        endwhile()
    endforeach()
endfunction()

# keytutor_optimise_for_size(target): builds `target` for size (-Os) except
# in a debug build. For libraries whose code runs at start-up and then
# seldom or never, off the path of a key: the kernel maps the program's
# file a page-cache folio at a time, so every page of its code is resident
# whatever runs, and smaller code is less memory for the whole run.
function(keytutor_optimise_for_size target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()
