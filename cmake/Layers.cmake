# The folders of src/, bottom to top. A folder's targets may link, and its files include, only
# folders listed before it (and their own folder). Toolkit (wx) code is allowed only in targets
# marked WX; no other target may link one. src/README.md says what each folder holds.
set(MARLO_LAYERS
    model
    files
    device
    device/hidapi
    device/linux
    device/windows
    raster
    pictures
    render
    sheet
    properties
    editing
    cli
    app)
# The folders that hold toolkit code (in targets marked WX).
set(MARLO_TOOLKIT_FOLDERS properties app)

# marlo_layer(TARGET FOLDER [WX]): records which folder TARGET belongs to.
function(marlo_layer target folder)
    cmake_parse_arguments(L "WX" "" "" ${ARGN})
    list(FIND MARLO_LAYERS "${folder}" rank)
    if(rank EQUAL -1)
        message(FATAL_ERROR "marlo_layer: ${folder} is not in MARLO_LAYERS (cmake/Layers.cmake)")
    endif()
    set_property(TARGET ${target} PROPERTY MARLO_LAYER "${folder}")
    set_property(TARGET ${target} PROPERTY MARLO_WX ${L_WX})
    set_property(GLOBAL APPEND PROPERTY MARLO_LAYERED_TARGETS ${target})
endfunction()

# The folder of src/ a quoted include such as "device/linux/udev_monitor.h" names, or "".
function(_marlo_include_layer include out)
    set(found "")
    foreach(folder IN LISTS MARLO_LAYERS)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${include}" 0 ${length} head)
        if(head STREQUAL "${folder}/")
            set(found "${folder}") # the longest match wins: device/linux after device
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends to the list named by LISTNAME each include of FILE that runs above FOLDER, and each wx
# header it includes unless WX is true.
function(_marlo_check_includes file folder wx listName)
    list(FIND MARLO_LAYERS "${folder}" rank)
    set(found ${${listName}})
    file(STRINGS "${file}" includes REGEX "^#include [\"<]")
    foreach(line IN LISTS includes)
        if(line MATCHES "^#include \"([^\"]+)\"")
            _marlo_include_layer("${CMAKE_MATCH_1}" includeFolder)
            if(includeFolder)
                list(FIND MARLO_LAYERS "${includeFolder}" includeRank)
                if(includeRank GREATER rank)
                    list(APPEND found "${file} includes ${CMAKE_MATCH_1}, a folder above ${folder}")
                endif()
            endif()
        elseif(line MATCHES "^#include <wx/" AND NOT wx)
            list(APPEND found "${file} includes a toolkit header outside the toolkit code")
        endif()
    endforeach()
    set(${listName} ${found} PARENT_SCOPE)
endfunction()

# Stops the configuration when a target links, or a source file includes, upward.
function(marlo_check_layers)
    get_property(targets GLOBAL PROPERTY MARLO_LAYERED_TARGETS)
    set(problems "")
    set(checkedFiles "")
    foreach(target IN LISTS targets)
        get_target_property(folder ${target} MARLO_LAYER)
        get_target_property(wx ${target} MARLO_WX)
        list(FIND MARLO_LAYERS "${folder}" rank)
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(TARGET ${link})
                get_target_property(linkFolder ${link} MARLO_LAYER)
                if(linkFolder)
                    list(FIND MARLO_LAYERS "${linkFolder}" linkRank)
                    get_target_property(linkWx ${link} MARLO_WX)
                    if(linkRank GREATER rank)
                        list(APPEND problems "${target} (${folder}) links ${link} (${linkFolder}), a folder above it")
                    endif()
                    if(linkWx AND NOT wx)
                        list(APPEND problems "${target} links the toolkit code of ${link}")
                    endif()
                endif()
            endif()
        endforeach()

        get_target_property(sourceDir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${sourceDir}")
            string(REGEX REPLACE "\\.cpp$" ".h" header "${path}")
            foreach(file IN ITEMS "${path}" "${header}")
                if(EXISTS "${file}")
                    list(APPEND checkedFiles "${file}")
                    _marlo_check_includes("${file}" "${folder}" "${wx}" problems)
                endif()
            endforeach()
        endforeach()
    endforeach()

    # Headers of no target's sources are judged by their folder; they may include wx headers only
    # in a folder with toolkit code.
    foreach(folder IN LISTS MARLO_LAYERS)
        list(FIND MARLO_TOOLKIT_FOLDERS "${folder}" wxFolder)
        if(wxFolder EQUAL -1)
            set(wx FALSE)
        else()
            set(wx TRUE)
        endif()
        file(GLOB headers "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
        foreach(header IN LISTS headers)
            list(FIND checkedFiles "${header}" seen)
            if(seen EQUAL -1)
                _marlo_check_includes("${header}" "${folder}" ${wx} problems)
            endif()
        endforeach()
    endforeach()

    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "Dependencies that run upward (cmake/Layers.cmake):\n  ${text}")
    endif()
endfunction()
