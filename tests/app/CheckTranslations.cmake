# Fails when a text of the sources has no finished translation in a .ts file: lupdate brings a copy up
# to date with the sources, and every entry must then be translated.
# -DLUPDATE=... -DTS_FILE=... -DSOURCE_DIRS=a;b -DWORK_DIR=...
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${name})
configure_file(${TS_FILE} ${copy} COPYONLY)
execute_process(COMMAND ${LUPDATE} -locations none -no-obsolete -extensions cpp,h ${SOURCE_DIRS} -ts ${copy}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()
file(READ ${copy} content)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished "${content}")
string(REGEX MATCHALL "<translation type=\"unfinished\"" marks "${content}")
list(LENGTH marks count)
if(count GREATER 0)
    string(REPLACE "<translation type=\"unfinished\"" "" unfinished "${unfinished}")
    message(FATAL_ERROR "${count} text(s) without a finished translation in ${name} "
                        "(build update_translations, then translate them):\n${unfinished}")
endif()
message(STATUS "${name}: every text translated")
