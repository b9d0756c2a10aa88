# JUCE's VST3 wrapper reads the private-data trailer it appends to a plug-in's state before the
# plug-in sees the state, and trusted the sizes written in it. The plug-in compiles a copy of
# Debian's plug-in client module in which vst3-state-trailer.patch is applied to that wrapper.
function(ovra_use_patched_vst3_client)
    set(module juce_audio_plugin_client)
    set(wrapper VST3/juce_VST3_Wrapper.cpp)
    set(patch ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vst3-state-trailer.patch)
    set(copy ${CMAKE_BINARY_DIR}/patched-juce-modules)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})

    # The rest of the module unchanged, beside the wrapper that its sources include by relative path.
    file(COPY ${JUCE_MODULES_DIR}/${module} DESTINATION ${copy} PATTERN ${wrapper} EXCLUDE)
    set(patched ${CMAKE_CURRENT_BINARY_DIR}/juce_VST3_Wrapper.cpp)
    execute_process(
        COMMAND patch --batch --silent --output=${patched} ${JUCE_MODULES_DIR}/${module}/${wrapper} ${patch}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${patch} does not apply to ${JUCE_MODULES_DIR}/${module}/${wrapper}")
    endif()
    # Rewritten only when its text changes, so that configuring again rebuilds nothing.
    configure_file(${patched} ${copy}/${module}/${wrapper} COPYONLY)

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/" "${copy}/")
    set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()
