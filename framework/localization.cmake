# Generates the localization key lists (LocalizationId, LocalizationIdConst) from the data file.
set(_keys_input ${PROJECT_SOURCE_DIR}/data/localization/keys.txt)
set(_keys_output_dir ${PROJECT_BINARY_DIR}/generated/framework/localization)
set(_keys_output ${_keys_output_dir}/LocalizationId.h)
add_custom_command(
    OUTPUT ${_keys_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_keys_output_dir}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${_keys_input} -DOUTPUT=${_keys_output}
            -P ${PROJECT_SOURCE_DIR}/tools/GenerateLocalizationKeys.cmake
    DEPENDS ${_keys_input} ${PROJECT_SOURCE_DIR}/tools/GenerateLocalizationKeys.cmake
    COMMENT "Generating localization key lists")
target_sources(${name} PRIVATE ${_keys_output})
target_include_directories(${name} PUBLIC ${PROJECT_BINARY_DIR}/generated)
