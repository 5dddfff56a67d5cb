# Build settings of the platform services, empty by default (a development build reports nothing):
# the attribution service's app token (12 lowercase letters and digits; empty leaves attribution
# unstarted) and the account ids whose analytics are switched off (a list; an account whose id
# contains one of them logs no analytics events).
set(RPG_ATTRIBUTION_APP_TOKEN "" CACHE STRING "Attribution app token: 12 lowercase letters and digits, or empty")
# The ad mediation's application key: a public id of 8 lowercase hexadecimal digits; empty (or a
# bad key in a hand-made header) leaves ads off.
set(RPG_AD_MEDIATION_APP_KEY "" CACHE STRING "Ad mediation app key: 8 lowercase hex digits, or empty")
if(NOT RPG_AD_MEDIATION_APP_KEY STREQUAL "" AND NOT RPG_AD_MEDIATION_APP_KEY MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
    message(FATAL_ERROR "RPG_AD_MEDIATION_APP_KEY must be 8 lowercase hexadecimal digits")
endif()
set(RPG_ANALYTICS_MUTED_ACCOUNTS "" CACHE STRING "Account ids (a ;-list) whose analytics are off")
if(NOT RPG_ATTRIBUTION_APP_TOKEN STREQUAL "" AND NOT RPG_ATTRIBUTION_APP_TOKEN MATCHES "^[a-z0-9]+$")
    message(FATAL_ERROR "RPG_ATTRIBUTION_APP_TOKEN must be 12 lowercase letters and digits")
endif()
string(LENGTH "${RPG_ATTRIBUTION_APP_TOKEN}" rpg_attribution_token_length)
if(NOT rpg_attribution_token_length EQUAL 0 AND NOT rpg_attribution_token_length EQUAL 12)
    message(FATAL_ERROR "RPG_ATTRIBUTION_APP_TOKEN must be 12 lowercase letters and digits")
endif()
set(RPG_ANALYTICS_MUTED_ACCOUNTS_TEXT "")
foreach(rpg_muted_account IN LISTS RPG_ANALYTICS_MUTED_ACCOUNTS)
    if(rpg_muted_account STREQUAL "")
        continue()
    endif()
    if(NOT rpg_muted_account MATCHES "^[A-Za-z0-9_.@:-]+$")
        message(FATAL_ERROR "RPG_ANALYTICS_MUTED_ACCOUNTS: \"${rpg_muted_account}\" is no account id")
    endif()
    string(APPEND RPG_ANALYTICS_MUTED_ACCOUNTS_TEXT "\"${rpg_muted_account}\", ")
endforeach()
# The two resolver addresses the connectivity check pings, in order: one provider's primary and
# secondary public DNS resolvers (numeric IPv4).
set(RPG_CONNECTIVITY_PRIMARY_ADDRESS "8.8.8.8" CACHE STRING "First address the connectivity check pings")
set(RPG_CONNECTIVITY_SECONDARY_ADDRESS "8.8.4.4" CACHE STRING "Second address the connectivity check pings")
foreach(rpg_ping_address IN ITEMS "${RPG_CONNECTIVITY_PRIMARY_ADDRESS}" "${RPG_CONNECTIVITY_SECONDARY_ADDRESS}")
    if(NOT rpg_ping_address MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "The connectivity check's addresses must be numeric IPv4: \"${rpg_ping_address}\"")
    endif()
endforeach()
# The game server's folder, holding the arena controller, the cloud save and the gift codes: an
# https address ending in "/" (the main program's --server overrides it for a run).
set(RPG_GAME_SERVER_URL "https://cloud.inkblade-game.invalid/InkbladeMaster/" CACHE STRING "Game server folder: https://host[:port]/path/")
if(NOT RPG_GAME_SERVER_URL MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?/([A-Za-z0-9._~-]+/)*$")
    message(FATAL_ERROR "RPG_GAME_SERVER_URL must be an https address of a folder, ending in \"/\": \"${RPG_GAME_SERVER_URL}\"")
endif()
# The IP-geolocation service that registration asks for the player's country: its host (with an
# optional port) and its access key of 32 lowercase hexadecimal digits. An empty key (or host)
# means no look-up: registration uses the device's region.
set(RPG_GEOLOCATION_HOST "" CACHE STRING "Geolocation service host[:port], or empty")
set(RPG_GEOLOCATION_ACCESS_KEY "" CACHE STRING "Geolocation access key: 32 lowercase hex digits, or empty")
if(NOT RPG_GEOLOCATION_HOST STREQUAL "" AND NOT RPG_GEOLOCATION_HOST MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "RPG_GEOLOCATION_HOST must be a host name with an optional port: \"${RPG_GEOLOCATION_HOST}\"")
endif()
if(NOT RPG_GEOLOCATION_ACCESS_KEY STREQUAL "" AND NOT RPG_GEOLOCATION_ACCESS_KEY MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "RPG_GEOLOCATION_ACCESS_KEY must be 32 lowercase hexadecimal digits")
endif()
string(LENGTH "${RPG_GEOLOCATION_ACCESS_KEY}" rpg_geolocation_key_length)
if(NOT rpg_geolocation_key_length EQUAL 0 AND NOT rpg_geolocation_key_length EQUAL 32)
    message(FATAL_ERROR "RPG_GEOLOCATION_ACCESS_KEY must be 32 lowercase hexadecimal digits")
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/features/services/PlatformBuildSettings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/game/features/services/PlatformBuildSettings.h @ONLY)
target_include_directories(rpg_game PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
