# Compiler settings shared by every target of the project.
function(nightcast_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(NIGHTCAST_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_FOREACH
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII)
endfunction()

# Copies a resource bundle folder into the build tree's data folder (the installed layout) whenever one
# of its files changes, and installs it.
function(nightcast_resource_bundle target bundle_dir)
    get_filename_component(bundle_name ${bundle_dir} NAME)
    file(GLOB_RECURSE bundle_files CONFIGURE_DEPENDS ${bundle_dir}/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${bundle_name}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${NIGHTCAST_BUILD_DATA_DIR}/${bundle_name}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${bundle_dir} ${NIGHTCAST_BUILD_DATA_DIR}/${bundle_name}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${bundle_files}
        COMMENT "Copying ${bundle_name}")
    add_custom_target(${target}_${bundle_name}_copy DEPENDS ${stamp})
    add_dependencies(${target} ${target}_${bundle_name}_copy)
    install(DIRECTORY ${bundle_dir} DESTINATION ${NIGHTCAST_DATA_SUBDIR})
endfunction()
