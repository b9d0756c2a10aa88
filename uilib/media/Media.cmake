# The media the library embeds, compiled into the static library ovra_uilib_media by JUCE's
# binary-data step, whose header <BinaryData.h> names each resource after its file
# ("cogIcon_hover.svg" becomes voskar::voskUI::BinaryData::cogIcon_hover_svg).
#
# - Fonts: fetched by tools/bootstrap.sh into a folder outside the source tree (no font file is
#   committed); their licence texts travel with the plug-in bundle (the target property
#   OVRA_FONT_LICENCES of ovra_uilib_media lists them).
# - Icons and logos: the hand-written SVG documents of resources/icons/.
# - Layout documents: resources/layouts/, byte-exact (-text in .gitattributes).
# - Pictures: drawn from code by tools/pictures (ovra_pictures) at build time.

if(DEFINED ENV{OVRA_FONT_DIR})
    set(ovraDefaultFontDir "$ENV{OVRA_FONT_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(ovraDefaultFontDir "$ENV{XDG_CACHE_HOME}/virelan-ovra/fonts")
else()
    # Without HOME (a bare service environment) the user's home comes from the password database,
    # as tools/fonts/fetch.sh takes it.
    set(ovraHome "$ENV{HOME}")
    if(NOT ovraHome)
        execute_process(COMMAND sh -c "getent passwd \"$(id -u)\" | cut -d: -f6"
                        OUTPUT_VARIABLE ovraHome OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    set(ovraDefaultFontDir "${ovraHome}/.cache/virelan-ovra/fonts")
endif()
set(OVRA_FONT_DIR "${ovraDefaultFontDir}" CACHE PATH "Folder of the UI fonts, filled by tools/bootstrap.sh")

set(ovraFontFiles
    FiraSansCondensed-Bold.ttf FiraSansCondensed-Light.ttf FiraSansCondensed-Medium.ttf FiraSansCondensed-Regular.ttf
    Lato-Medium.ttf Lato-Regular.ttf
    Heebo-Light.ttf Heebo-Regular.ttf Heebo-Medium.ttf
    Unit-Pro-Bold.ttf Unit-Pro-Light.ttf Unit-Pro-Medium.ttf Unit-Pro-Regular.ttf)
set(ovraMediaFiles)
foreach(font IN LISTS ovraFontFiles)
    if(NOT EXISTS "${OVRA_FONT_DIR}/${font}")
        message(FATAL_ERROR "The font ${font} is missing from ${OVRA_FONT_DIR}: run tools/bootstrap.sh first")
    endif()
    list(APPEND ovraMediaFiles "${OVRA_FONT_DIR}/${font}")
endforeach()

file(GLOB ovraIcons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/*.svg)
list(APPEND ovraMediaFiles ${ovraIcons})
foreach(layout Design SettingsDesign WarningDesign SylvaDesign)
    list(APPEND ovraMediaFiles ${PROJECT_SOURCE_DIR}/resources/layouts/${layout}.xml)
endforeach()

# JUCE's step wants its files to exist when CMake configures; the pictures get empty stand-ins
# then, which the picture tool replaces (it is always newer) before the step runs.
set(ovraPictureDir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${ovraPictureDir})
set(ovraPictures ${ovraPictureDir}/VirelanRoomView.jpg ${ovraPictureDir}/VirelanSchematicView.jpg ${ovraPictureDir}/ZK40_front.png)
foreach(picture IN LISTS ovraPictures)
    if(NOT EXISTS ${picture})
        file(TOUCH ${picture})
    endif()
endforeach()
set(ovraHeadOutline ${PROJECT_SOURCE_DIR}/resources/icons/zk40FrontOutline.svg)
add_custom_command(OUTPUT ${ovraPictures}
    COMMAND ovra_pictures --outline ${ovraHeadOutline} --out ${ovraPictureDir}
    DEPENDS ovra_pictures ${ovraHeadOutline}
    COMMENT "Drawing the UI pictures"
    VERBATIM)
list(APPEND ovraMediaFiles ${ovraPictures})

juce_add_binary_data(ovra_uilib_media NAMESPACE voskar::voskUI::BinaryData SOURCES ${ovraMediaFiles})
# JUCE's step only watches its list of file names; regenerate when a file's contents change too.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_ovra_uilib_media/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${ovraMediaFiles})
file(GLOB ovraFontLicences "${OVRA_FONT_DIR}/licences/*.txt")
set_target_properties(ovra_uilib_media PROPERTIES OVRA_FONT_LICENCES "${ovraFontLicences}")
