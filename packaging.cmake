# `make package`: a Debian package of everything `cmake --install` puts in place. Its dependencies come from the
# shared libraries the programs use; the menu, media type and icon caches are refreshed by the triggers of the
# packages that own them, so the package has no maintainer script of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fravelon)
set(CPACK_PACKAGE_VENDOR "The Fravelon developers")
set(CPACK_PACKAGE_CONTACT "The Fravelon developers <developers@fravelon.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher that keeps Quake 2 launch profiles")
set(CPACK_PACKAGE_DESCRIPTION "Fravelon keeps launch profiles for Quake 2 and starts the game from them.
A profile holds the game executable, a mod directory, a script to exec,
the deathmatch, coop, dedicated and cheats switches, three limits, a player
name, a server address and up to 32 named dmflags. A double-click on a .frv
profile in the file manager starts the game. fravelon-cli offers the same to
scripts and dedicated servers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section wants its programs in /usr/games, and these are launchers, not the game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "yquake2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
