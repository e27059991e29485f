# The data layer's boundary as its compiler sees it: each spelling of a Qt
# Gui or Qt Widgets header, compiled with the compile command of one of the
# layer's own sources (compile_commands.json), stops at the boundary's
# message; a Qt Core header and the layer's own headers build.
#   cmake -DCOMMANDES=<build>/compile_commands.json -DSONDE=<folder> -P frontiere_stockage.cmake
cmake_minimum_required(VERSION 3.22)

# Every spelling of a header that declares something of Qt Gui or Qt Widgets
# (their version and configuration headers declare nothing: they build).
set(_interdits
    "<QWidget>" "<QtWidgets/QWidget>" "<QtWidgets/qwidget.h>" "<qwidget.h>" "<QtWidgets>"
    "<QFont>" "<qfont.h>" "<QtGui/QFont>" "<QtGui/qfont.h>" "<QtGui>" "<QtWidgets/QtWidgetsDepends>"
    "<QtCore/../QtGui/QColor>" "<QtPrintSupport/QPrinter>" "\"platform/controles/bouton.h\"")
set(_permis "<QString>" "<QtCore/QString>" "\"stockage/dao.h\"" "\"stockage/instance.h\"")

file(STRINGS ${COMMANDES} _lignes REGEX "\"command\": .*/stockage/instance\\.cpp\"")
list(LENGTH _lignes _n)
if(_n EQUAL 0)
    message(FATAL_ERROR "no compile command of stockage/instance.cpp in ${COMMANDES}")
endif()
list(GET _lignes 0 _ligne)
string(REGEX REPLACE "^ *\"command\": \"(.*)\",? *$" "\\1" _commande "${_ligne}")
string(REPLACE "\\\"" "\"" _commande "${_commande}")
string(REPLACE "\\\\" "\\" _commande "${_commande}")
# The source and its object give way to the probe, which is only read.
string(REGEX REPLACE " -o [^ ]*bullaro_stockage\\.dir.* -c .*$" "" _commande "${_commande}")
separate_arguments(_commande UNIX_COMMAND "${_commande}")

file(MAKE_DIRECTORY ${SONDE})
set(_reussis 0)
set(_echecs 0)
# Compiles the includes given, up to the first error; `interdit`: they must
# stop at the boundary, otherwise build.
function(sonder interdit)
    set(_texte "")
    foreach(_entete IN LISTS ARGN)
        string(APPEND _texte "#include ${_entete}\n")
    endforeach()
    file(WRITE ${SONDE}/sonde.cpp "${_texte}")
    execute_process(COMMAND ${_commande} -fsyntax-only -Wfatal-errors ${SONDE}/sonde.cpp
                    WORKING_DIRECTORY ${SONDE}
                    RESULT_VARIABLE _code OUTPUT_VARIABLE _sortie ERROR_VARIABLE _sortie)
    string(JOIN " " _noms ${ARGN})
    if(interdit)
        set(_attendu "stop at the boundary")
        set(_bon FALSE)
        if(NOT _code EQUAL 0 AND _sortie MATCHES "stockage/ is the data layer")
            set(_bon TRUE)
        endif()
    else()
        set(_attendu "build")
        set(_bon FALSE)
        if(_code EQUAL 0)
            set(_bon TRUE)
        endif()
    endif()
    if(_bon)
        math(EXPR _reussis "${_reussis} + 1")
        message(STATUS "ok: ${_noms}: ${_attendu}")
    else()
        math(EXPR _echecs "${_echecs} + 1")
        message(STATUS "FAILED: ${_noms}: does not ${_attendu}\n${_sortie}")
    endif()
    set(_reussis ${_reussis} PARENT_SCOPE)
    set(_echecs ${_echecs} PARENT_SCOPE)
endfunction()

foreach(_entete IN LISTS _interdits)
    sonder(TRUE ${_entete})
endforeach()
# The permitted ones together: one parse of Qt Core.
sonder(FALSE ${_permis})

message(STATUS "${_reussis} passed, ${_echecs} failed")
if(_echecs GREATER 0)
    message(FATAL_ERROR "the data layer's boundary lets a Qt Gui or Widgets header through")
endif()
