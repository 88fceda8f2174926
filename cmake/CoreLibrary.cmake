# keytutor_core_library(name SOURCES ...): a static library of logic that
# needs no window. It links no Qt, so Qt's include paths are not on its
# compile line nor on that of anything that links only cores: a Qt include in
# a core header fails to compile there. The check at the end of configuring
# keeps anyone from linking Qt (or a library that does) into a core later.
function(keytutor_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE keytutor_warnings)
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
