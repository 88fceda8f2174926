# The sources' date: debian/changelog's, as SOURCE_DATE_EPOCH (seconds since
# 1970) in KEYTUTOR_SOURCE_DATE_EPOCH, so that what the build dates (the time
# stamps rcc records for the pictures it compiles in) is dated by the sources
# and not by the clock: two builds of the same commit give the same bytes. A
# SOURCE_DATE_EPOCH set by the caller wins (dpkg-buildpackage sets it from
# the same changelog, and dates the package's files by it).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KEYTUTOR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog trailer REGEX "^ -- ")
    list(GET trailer 0 trailer)
    string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${trailer}")
    execute_process(COMMAND date -u -d "${changelog_date}" +%s OUTPUT_VARIABLE KEYTUTOR_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# rcc records each compiled-in file's modification time; it takes
# QT_RCC_SOURCE_DATE_OVERRIDE instead where set, so Qt's rcc is run through
# a wrapper that sets it.
get_target_property(keytutor_rcc Qt6::rcc IMPORTED_LOCATION_NONE)
if(NOT keytutor_rcc)
    get_target_property(keytutor_rcc Qt6::rcc LOCATION)
endif()
set(keytutor_rcc_wrapper ${PROJECT_BINARY_DIR}/rcc-dated)
file(WRITE ${keytutor_rcc_wrapper}.in
     "#!/bin/sh\nQT_RCC_SOURCE_DATE_OVERRIDE=${KEYTUTOR_SOURCE_DATE_EPOCH} exec ${keytutor_rcc} \"$@\"\n")
file(COPY_FILE ${keytutor_rcc_wrapper}.in ${keytutor_rcc_wrapper} ONLY_IF_DIFFERENT)
file(CHMOD ${keytutor_rcc_wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
# Qt names the same file for each of its configurations.
get_target_property(keytutor_rcc_configs Qt6::rcc IMPORTED_CONFIGURATIONS)
foreach(config ${keytutor_rcc_configs})
    set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION_${config} ${keytutor_rcc_wrapper})
endforeach()
set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION ${keytutor_rcc_wrapper})
