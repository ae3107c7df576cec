find_program(XSLTPROC xsltproc REQUIRED)

# orn_add_skin(<name> <folder>): the resources that `LControlFactory::LoadFromFolder` reads from "::", for a program to
# link. The folder holds the program's Skins.xml and StringTables.xml, their fragments, and any pictures of its own.
function(orn_add_skin name folder)
    cmake_path(ABSOLUTE_PATH folder)
    set(framework ${PROJECT_SOURCE_DIR}/ornframework/Resources)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(GLOB_RECURSE fragments CONFIGURE_DEPENDS ${framework}/Skin/*.xml ${folder}/*.xml)
    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${framework}/*.png ${folder}/*.png)

    set(script "FRAMEWORK_STRINGS OrnXML \"${framework}/FrameworkStrings.xml\"\n")
    set(contents ${framework}/FrameworkStrings.xml ${pictures})

    set(documents Skins.xml StringTables.xml)
    set(resources APP_SKINS APP_STRINGS)
    foreach(document resource IN ZIP_LISTS documents resources)
        add_custom_command(OUTPUT ${output}/${document}
            COMMAND ${XSLTPROC} --nonet --path ${framework}/Skin --output ${output}/${document}
                    ${framework}/ExpandSkin.xsl ${folder}/${document}
            DEPENDS ${framework}/ExpandSkin.xsl ${fragments}
            VERBATIM)
        string(APPEND script "${resource} OrnXML \"${output}/${document}\"\n")
        list(APPEND contents ${output}/${document})
    endforeach()

    foreach(picture IN LISTS pictures)
        cmake_path(GET picture FILENAME resource)
        string(REGEX REPLACE "[. ]" "_" resource "${resource}")
        string(TOUPPER ${resource} resource)
        # Any other character would give the resource a name that `LBitmap` never looks for.
        if(NOT resource MATCHES "^[A-Z_][A-Z0-9_]*$")
            message(FATAL_ERROR "${picture}: begin a picture's name with a letter, and use only letters, digits, "
                                "underscores, dots and blanks.")
        endif()
        string(APPEND script "${resource} GDIPLUS \"${picture}\"\n")
    endforeach()

    file(CONFIGURE OUTPUT ${output}/Resources.rc CONTENT "${script}" @ONLY)
    set_source_files_properties(${output}/Resources.rc PROPERTIES OBJECT_DEPENDS "${contents}")
    add_library(${name} OBJECT ${output}/Resources.rc)
endfunction()
