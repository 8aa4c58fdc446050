# The program's folders form layers, and each may include only from the layers below it:
#
#   app/      the program: main(), translations loading            -> everything below
#   window/   the main window                             -> records, options, desktop, media, game
#   options/  the options dialog and the stored name               -> desktop, game
#   records/  the best times and their file                        -> desktop, game
#   desktop/  helpers both windows share (layout, platform, news)  -> nothing of ours
#   media/    pictures and sound                                   -> game
#   game/     the rules, plain C++                                 -> nothing of ours
#
# Includes name their folder ("desktop/FormLayout.h"), so the check reads them straight from the
# sources; configuring stops at the first include that points up or sideways.
set(PAIRLUME_LAYER_FOLDERS app window options records desktop media game)

function(pairlume_check_layer folder)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    set(_forbidden ${PAIRLUME_LAYER_FOLDERS})
    list(REMOVE_ITEM _forbidden ${folder} ${ARG_USES})
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(_source IN LISTS _sources)
        file(STRINGS ${_source} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(_include IN LISTS _includes)
            string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" _used "${_include}")
            if(_used IN_LIST _forbidden)
                message(FATAL_ERROR "${_source}: ${folder}/ may not include from ${_used}/ "
                                    "(${folder}/ uses only: ${ARG_USES})")
            endif()
        endforeach()
    endforeach()
endfunction()

pairlume_check_layer(game)
pairlume_check_layer(media USES game)
pairlume_check_layer(desktop)
pairlume_check_layer(options USES desktop game)
pairlume_check_layer(records USES desktop game)
pairlume_check_layer(window USES records options desktop media game)
pairlume_check_layer(app USES window records options desktop media game)
