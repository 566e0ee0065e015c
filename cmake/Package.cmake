# The package tree (share/tarnwick/package) is laid out as the device root would hold
# Tarnwick once installed; the simulator copies it into every fresh device.

# A substrate library: the module is copied to
# Library/MobileSubstrate/DynamicLibraries/<NAME>.dylib beside its filter property list.
function(tarnwick_substrate_library target name filter_plist)
  set(dest ${TARNWICK_PACKAGE_DIR}/Library/MobileSubstrate/DynamicLibraries)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${dest}/${name}.dylib
    COMMAND ${CMAKE_COMMAND} -E copy ${filter_plist} ${dest}/${name}.plist
    VERBATIM)
  install(FILES $<TARGET_FILE:${target}> DESTINATION share/tarnwick/package/Library/MobileSubstrate/DynamicLibraries
          RENAME ${name}.dylib)
  install(FILES ${filter_plist} DESTINATION share/tarnwick/package/Library/MobileSubstrate/DynamicLibraries
          RENAME ${name}.plist)
endfunction()

# A resource folder copied as a whole to a device path inside the package.
function(tarnwick_package_folder target source device_dir)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_PACKAGE_DIR}/${device_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${TARNWICK_PACKAGE_DIR}/${device_dir}
    VERBATIM)
  install(DIRECTORY ${source}/ DESTINATION share/tarnwick/package/${device_dir})
endfunction()

# A settings bundle: the module is copied into Library/PreferenceBundles/<NAME>.bundle/<NAME>
# beside the bundle's resources, and its PreferenceLoader entry, which puts it in the Settings
# application's list, to Library/PreferenceLoader/Preferences/<NAME>.plist.
function(tarnwick_preference_bundle target name resources_dir entry_plist)
  set(bundle Library/PreferenceBundles/${name}.bundle)
  set(entries Library/PreferenceLoader/Preferences)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_PACKAGE_DIR}/${bundle} ${TARNWICK_PACKAGE_DIR}/${entries}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${resources_dir} ${TARNWICK_PACKAGE_DIR}/${bundle}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${TARNWICK_PACKAGE_DIR}/${bundle}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${entry_plist} ${TARNWICK_PACKAGE_DIR}/${entries}/${name}.plist
    VERBATIM)
  install(DIRECTORY ${resources_dir}/ DESTINATION share/tarnwick/package/${bundle})
  install(FILES $<TARGET_FILE:${target}> DESTINATION share/tarnwick/package/${bundle} RENAME ${name})
  install(FILES ${entry_plist} DESTINATION share/tarnwick/package/${entries} RENAME ${name}.plist)
endfunction()
