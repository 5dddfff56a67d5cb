# The save files' password: 32 hexadecimal digits, fixed per build. Saves written with one value
# read only with the same value. The default is for development builds only: a release build sets
# its own (-DRPG_SAVE_PASSWORD=...) and keeps it secret. It is compiled into one file and never logged.
set(RPG_SAVE_PASSWORD "DE7E10F00000000000000000DE7E10F0" CACHE STRING
    "Save-file password, 32 hex digits (the default is development-only)")
if(NOT RPG_SAVE_PASSWORD MATCHES "^[0-9A-Fa-f]+$")
    message(FATAL_ERROR "RPG_SAVE_PASSWORD must be 32 hexadecimal digits")
endif()
string(LENGTH "${RPG_SAVE_PASSWORD}" rpg_save_password_length)
if(NOT rpg_save_password_length EQUAL 32)
    message(FATAL_ERROR "RPG_SAVE_PASSWORD must be 32 hexadecimal digits")
endif()
string(TOUPPER "${RPG_SAVE_PASSWORD}" rpg_save_password_upper)
if(rpg_save_password_upper STREQUAL "DE7E10F00000000000000000DE7E10F0")
    set(RPG_SAVE_PASSWORD_IS_DEVELOPMENT 1)
else()
    set(RPG_SAVE_PASSWORD_IS_DEVELOPMENT 0)
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/save/SavePassword.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/game/data/save/SavePassword.h @ONLY)
target_include_directories(rpg_game PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
