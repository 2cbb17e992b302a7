# bloxen_install_dir(NAME DEFAULT DOC [EARLIER...]): a folder under the prefix that the user may
# choose (-DNAME=...). The cache keeps the user's choice; a value that was the default when it
# was cached follows the default, so that a change of the default reaches a build folder
# configured before. EARLIER: the defaults of sources that cached no default beside the value.
function(bloxen_install_dir name default doc)
  if(DEFINED CACHE{${name}_DEFAULT})
    set(followed "$CACHE{${name}_DEFAULT}")
  else()
    get_property(type CACHE ${name} PROPERTY TYPE)
    # A value given on a first configure's command line has no type yet: the user's.
    set(followed "")
    if(type STREQUAL "STRING")
      set(followed ${ARGN})
    endif()
  endif()
  if(NOT DEFINED CACHE{${name}} OR "$CACHE{${name}}" IN_LIST followed)
    set(${name} "${default}" CACHE STRING "${doc}" FORCE)
  else()
    set(${name} "$CACHE{${name}}" CACHE STRING "${doc}")
  endif()
  set(${name}_DEFAULT "${default}" CACHE INTERNAL "The default that ${name} follows")
endfunction()
