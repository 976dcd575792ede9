# The picture the game's icons are cut from and the cut: the hero and a monster, square, out of the picture
# the README shows. The Debian package's PNG icons and the Windows programs' icon are made from the same cut.
set(DUNMOR_ICON_PICTURE ${CMAKE_SOURCE_DIR}/docs/images/castle-level-1.jpg)
set(DUNMOR_ICON_SQUARE "crop=220:220:370:165")
