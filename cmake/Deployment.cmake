# Deployment values of a build: the service addresses and links the game starts
# with, the hosts remote settings may point it at, and the check values it shares
# with the settings service. They are cache variables, empty by default, so no
# value ever sits in a source file: a deployment passes them with -D or keeps them
# in an initial-cache file outside the repository (cmake -C deployment.cmake ...).
# With the defaults the game downloads nothing and runs on its cached and built-in
# settings. The values are written into a generated source of startup/records.
set(RUNNER_DEPLOYMENT_VALUES
    ALLOWED_HOSTS "Hosts, separated by commas or semicolons, that remote settings may point the game at (a leading '.' admits subdomains)"
    LEGACY_SERVICES_URL "https base address of the legacy services (settings document, daily word)"
    DEVELOPER_SETTINGS_URL "https base address of the developers' legacy settings service"
    BACKEND_SETTINGS_URL "https base address of the backend settings service"
    SETTINGS_CHECK_SALT "Salt of the legacy settings document's check line (shared with the service)"
    SETTINGS_FILE_SECRET "Secret mixed into the check value of the cached legacy settings file"
    DAILY_QUEST_SECRET "Salt of the daily-word service's reply check"
    FACEBOOK_POST_URL "Redirect link put into social-network posts"
    FACEBOOK_APP_ID "The social network's application id of the game"
    FACEBOOK_PICTURE_URL "https base address of the social network's profile pictures, before <id>/picture"
    SOCIAL_BACKEND_URL "https base address of the social backend (friends, scores, pokes)"
    SOCIAL_CHECKSUM_SALT "Salt of the social backend's request and reply checksums (shared with the backend)"
    PRIVACY_POLICY_URL "Built-in privacy policy page"
    CONTACT_SUPPORT_URL "Built-in contact-support page"
    CONTACT_SUPPORT_SHORT_URL "Support address for display (host and path, no scheme)"
    APP_STORE_URL_IOS "The app's iOS store page"
    APP_STORE_URL_ANDROID "The app's Google Play page"
    APP_STORE_URL_KINDLE "The app's Kindle store page"
    RATING_URL_IOS "The app's iOS rating link"
    RATING_URL_ANDROID "The Google Play store-app link"
    RATING_URL_KINDLE "The Kindle store review page"
    TOURNAMENT_URL "Default base address of the tournament service"
    MAKER_ANALYTICS_URL "Default base address of the maker analytics service"
    PUBLISHER_LOG_URL "Default https base address of the publisher's logging service (its api/v2/log path lies under it)"
    MAKER_ANALYTICS_KEY "Base64 of the maker analytics upload's 30-byte signing key (it identifies the client, it proves nothing)"
    AD_CHOICES_URL "Default ad-choices information link"
    AUTH_URL "Default https base address of the account service"
    TEST_AUTH_URL "https base address of the test account service (tester switch)"
    CLOUD_SAVE_URL "Default https base address of the cloud-save service"
    TEST_CLOUD_SAVE_URL "https base address of the test cloud-save service (tester switch)"
    CODE_REDEMPTION_URL "https base address of the code-redemption service"
    ASSET_BUNDLE_SERVER_URL "Default https base address of the asset-bundle content server"
    ANALYTICS_API_KEY "The outside analytics service's application key for Android"
    ANALYTICS_API_KEY_KINDLE "The outside analytics service's application key for Kindle devices"
    ANALYTICS_API_KEY_IOS "The outside analytics service's application key for iOS"
    ANALYTICS_API_KEY_TEST "The outside analytics service's test key for Android and Kindle (tester switch)"
    ANALYTICS_API_KEY_IOS_TEST "The outside analytics service's test key for iOS (tester switch)"
    AD_NETWORK_CONSTANTS "The ad networks' ids, keys and signatures: table.Property=value entries separated by semicolons (ads/setup/constants/ConfiguredAdConstants.h)"
    STORE_PUBLIC_KEY "Base64 of the app's store licence public key (DER SubjectPublicKeyInfo) that signs its purchases")

set(_names "")
list(LENGTH RUNNER_DEPLOYMENT_VALUES _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
    math(EXPR _doc "${_i} + 1")
    list(GET RUNNER_DEPLOYMENT_VALUES ${_i} _name)
    list(GET RUNNER_DEPLOYMENT_VALUES ${_doc} _text)
    # A ';' in a help text splits it into list elements and shifts every pair after it.
    if(NOT _name MATCHES "^[A-Z0-9_]+$")
        message(FATAL_ERROR "cmake/Deployment.cmake: '${_name}' is no value name (a help text holds a ';'?)")
    endif()
    set(RUNNER_${_name} "" CACHE STRING "${_text}")
    set(_value "${RUNNER_${_name}}")
    if(_value MATCHES "[\r\n]" OR _value MATCHES "\\)deployment\"")
        message(FATAL_ERROR "RUNNER_${_name}: line breaks and ')deployment\"' cannot be built in")
    endif()
    # The generated source holds each value as a raw string literal.
    set(DEPLOYMENT_${_name} "R\"deployment(${_value})deployment\"")
endforeach()

option(RUNNER_RELEASE_BUILD "A build for players: every tester switch is a compile-time constant, off" OFF)
if(RUNNER_RELEASE_BUILD)
    add_compile_definitions(RUNNER_RELEASE_BUILD)
endif()

# Adds the generated source to the library that declares the values.
function(game_deployment_values target)
    configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildConfiguration.cpp.in"
                   "${CMAKE_BINARY_DIR}/generated/BuildConfiguration.cpp" @ONLY)
    target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/BuildConfiguration.cpp")
endfunction()
